#pragma once

#include <string_view>

namespace ostov::terminal {

// Opens standard input, output and error on /dev/null where they are
// closed, so that nothing the program opens later (the signal pipe, a file)
// takes their numbers and is read as the keyboard or written as the screen.
// A closed input then reads as ended, as any input that has run out.
void openClosedStandardDescriptors();

// Writes text whole to standard output, for an answer that is all the
// program does (the help, the version): a failed write throws
// std::system_error ("запись в стандартный вывод"), so that the answer not
// given is not a success.
void writeStandardOutput(std::string_view text);

}  // namespace ostov::terminal
