#include "files/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace ostov::files {
namespace {

std::string describe(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

std::optional<ReportFile> ReportFile::open(const std::string& path, std::string& problem) {
    // Without O_NONBLOCK a FIFO with no reader would hold the program before
    // it starts; with it, such a FIFO is refused at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        problem = describe(path, errno);
        return std::nullopt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        problem = describe(path, errno);
        ::close(fd);
        return std::nullopt;
    }
    return ReportFile(path, fd);
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      records_(other.records_),
      failures_(std::move(other.failures_)) {}

ReportFile::~ReportFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ReportFile::localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::array<char, 32> text{};
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return "время неизвестно";
    }
    return text.data();
}

void ReportFile::append(std::string_view record) {
    const std::string what = path_ + ", проход " + std::to_string(++records_);
    // One write puts the record in place whole; a short one (a full disk)
    // goes on with the rest, which then fails with the reason.
    while (!record.empty()) {
        const ssize_t written = ::write(fd_, record.data(), record.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            failures_.push_back(describe(what, errno));
            return;
        }
        if (written == 0) {
            failures_.push_back(what + ": ничего не записано");
            return;
        }
        record.remove_prefix(static_cast<std::size_t>(written));
    }
    // A device or a pipe cannot be flushed, and needs no flushing.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failures_.push_back(describe(what, errno));
}

}  // namespace ostov::files
