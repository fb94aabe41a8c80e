#include "files/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/text_pattern.h"
#include "files/files_texts.h"
#include "files/open_unblocked.h"

namespace ostov::files {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
static_assert(MaxTextFileSize % MiB == 0, "the limit is told in whole MiB");

}  // namespace

FileResult<std::string> readTextFile(const std::string& path) {
    // A FIFO with no writer reads as empty instead of holding the program in
    // open, and a pipe with a writer (a shell's <(command)) is read as it comes.
    const int fd = openUnblocked(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return describe(path, errno);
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
            return FileError{path, fillText(TextFileTooLarge, {std::to_string(MaxTextFileSize / MiB)})};
        }
    }
    ::close(fd);
    return text;
}

}  // namespace ostov::files
