/*
 * Gives the caller either a descriptor that blocks as usual or -1, closing one whose flags cannot
 * be restored.
 */
#include "files/open_unblocked.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ostov::files {

int openUnblocked(const char* path, int flags, unsigned mode) {
    const int fd = ::open(path, flags | O_NONBLOCK, static_cast<mode_t>(mode));
    if (fd < 0) return -1;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        // close may overwrite errno, so the fcntl error is kept for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace ostov::files
