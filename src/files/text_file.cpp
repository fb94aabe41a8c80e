#include "files/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace ostov::files {
namespace {

std::variant<std::string, std::string> problem(const std::string& path, std::string_view reason) {
    return std::variant<std::string, std::string>(std::in_place_index<1>, path + ": " + std::string(reason));
}

}  // namespace

std::variant<std::string, std::string> readTextFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return problem(path, std::strerror(errno));
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return problem(path, std::strerror(error));
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        if (text.size() > MaxTextFileSize) {
            ::close(fd);
            return problem(path, "файл больше 16 МиБ");
        }
    }
    ::close(fd);
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

}  // namespace ostov::files
