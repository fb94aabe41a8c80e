#include "files/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace ostov::files {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
static_assert(MaxTextFileSize % MiB == 0, "the limit is told in whole MiB");

}  // namespace

FileResult<std::string> readTextFile(const std::string& path) {
    // Without O_NONBLOCK a FIFO with no writer would hold the program in
    // open; with it, such a FIFO reads as empty, and a pipe with a writer (a
    // shell's <(command)) is read as it comes, once reads wait again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return describe(path, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        return describe(path, error);
    }
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return describe(path, error);
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        if (text.size() > MaxTextFileSize) {
            ::close(fd);
            return FileError{path, "файл больше " + std::to_string(MaxTextFileSize / MiB) + " МиБ"};
        }
    }
    ::close(fd);
    return text;
}

}  // namespace ostov::files
