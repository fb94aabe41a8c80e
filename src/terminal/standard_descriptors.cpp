/*
 * Keeps the three standard descriptor numbers occupied, and writes an answer whole to standard
 * output.
 */
#include "terminal/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "files/write_all.h"
#include "terminal/terminal_texts.h"

namespace ostov::terminal {

void openClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: this one, as those below it are open.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // With 0 open and 1 closed, open returns 1 and nothing moves; any other number is copied
        // onto fd and the spare one closed.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void writeStandardOutput(std::string_view text) {
    files::writeAll(STDOUT_FILENO, text, WritingToStandardOutput.c_str());
}

}  // namespace ostov::terminal
