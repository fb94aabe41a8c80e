/*
 * Writes bytes to a descriptor in a loop that drops from the view what each write took. While the
 * output is full, the loop sleeps in poll beside the optional watch, whose readable may throw and
 * so leave the rest unwritten. writeAll runs the same loop without a deadline and turns its errno
 * into an exception.
 */
#include "files/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace ostov::files {
namespace {

// Waits until fd takes more, answering the watch meanwhile; false when the
// deadline came first.
bool awaitWritable(int fd, std::optional<WriteClock::time_point> deadline, WriteWatch* watch) {
    using namespace std::chrono;
    for (;;) {
        int timeout = -1;
        if (deadline) {
            // Rounded up, so 0.3 ms left waits 1 ms; rounded down it would be 0 and count as past
            // the deadline.
            const auto left = ceil<milliseconds>(*deadline - WriteClock::now()).count();
            if (left <= 0) return false;
            timeout = static_cast<int>(std::min<milliseconds::rep>(left, INT32_MAX));
        }
        // poll skips an entry whose fd is -1 and leaves its revents 0, so a null watch is not
        // touched below.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {watch != nullptr ? watch->fd() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) return true;  // the write itself then tells why
        if (ready <= 0) continue;
        if (fds[1].revents != 0) watch->readable();
        // An error or a hang-up ends the wait too: the next write then gives the errno.
        if (fds[0].revents != 0) return true;
    }
}

}  // namespace

int writeEverything(int fd, std::string_view bytes, std::optional<WriteClock::time_point> deadline, WriteWatch* watch) {
    while (!bytes.empty()) {
        if (deadline && WriteClock::now() >= *deadline) return ETIMEDOUT;
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            if (watch != nullptr) watch->took(bytes.substr(0, static_cast<std::size_t>(written)));
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0) return EIO;
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
            if (!awaitWritable(fd, deadline, watch)) return ETIMEDOUT;
            continue;
        }
        return errno;
    }
    return 0;
}

void writeAll(int fd, std::string_view bytes, const char* what, WriteWatch* watch) {
    if (const int error = writeEverything(fd, bytes, std::nullopt, watch); error != 0) {
        throw std::system_error(error, std::generic_category(), what);
    }
}

}  // namespace ostov::files
