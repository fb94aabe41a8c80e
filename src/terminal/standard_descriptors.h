#pragma once

namespace ostov::terminal {

// Opens standard input, output and error on /dev/null where they are
// closed, so that nothing the program opens later (the signal pipe, a file)
// takes their numbers and is read as the keyboard or written as the screen.
// A closed input then reads as ended, as any input that has run out.
void openClosedStandardDescriptors();

}  // namespace ostov::terminal
