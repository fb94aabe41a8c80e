#include "files/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <utility>

#include "files/write_all.h"

namespace ostov::files {

FileResult<ReportFile> ReportFile::open(const std::string& path, RunFailures& failures) {
    // Without O_NONBLOCK a FIFO with no reader would hold the program before
    // it starts; with it, such a FIFO is refused at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return describe(path, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        return describe(path, error);
    }
    return ReportFile(path, fd, failures);
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      records_(other.records_),
      failures_(other.failures_) {}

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
    if (const int error = writeEverything(fd_, record); error != 0) {
        failures_.add(RunFailures::Kind::Report, describe(what, error));
        return;
    }
    // A device or a pipe cannot be flushed, and needs no flushing.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        failures_.add(RunFailures::Kind::Report, describe(what, error));
    }
}

}  // namespace ostov::files
