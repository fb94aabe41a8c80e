#pragma once

namespace ostov::files {

// Opens path as open(2) does, but never waits in open: a FIFO with no one at
// its other end would hold the program there. O_NONBLOCK is set for the open
// and cleared after it, so that reads and writes wait as usual. The
// descriptor, or -1 with errno set.
int openUnblocked(const char* path, int flags, unsigned mode = 0);

}  // namespace ostov::files
