/*
 * Sets SIGXFSZ to be ignored for the whole process, whichever thread or file is writing.
 */
#include "files/file_size_limit.h"

#include <signal.h>

namespace ostov::files {

void letWritesPastTheSizeLimitFail() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace ostov::files
