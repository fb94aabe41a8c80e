#include "files/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostov::files {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
            // An output left non-blocking by someone else: wait until it takes more.
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);
            continue;
        }
        throw std::system_error(errno, std::generic_category(), "write to the terminal");
    }
}

}  // namespace ostov::files
