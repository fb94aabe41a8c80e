#include "files/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "console/text_pattern.h"
#include "files/files_texts.h"
#include "files/open_unblocked.h"
#include "files/write_all.h"
#include "report/pass_lines.h"

namespace ostov::files {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The highest pass number of the file open as fd at path, read in bounded
// chunks up to the size it has now; 0 when it cannot be read (a file that
// may be written and not read, a device, a FIFO).
uint32_t lastPassIn(const std::string& path, int fd) {
    struct stat written {};
    if (::fstat(fd, &written) != 0 || !S_ISREG(written.st_mode) || written.st_size == 0) return 0;
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (reader < 0) return 0;
    PassLines lines;
    struct stat read {};
    if (::fstat(reader, &read) == 0 && sameFile(read, written)) {
        std::array<char, 65536> buffer{};
        for (off_t left = written.st_size; left > 0;) {
            const ssize_t got = ::read(reader, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            lines.feed({buffer.data(), static_cast<std::size_t>(std::min<off_t>(got, left))});
            left -= got;
        }
    }
    ::close(reader);
    return lines.highest();
}

// An exclusive lock on the whole file for the time of one record. A file
// system without locks still takes the record: only runs appending at the
// same moment could then mix.
class RecordLock {
public:
    explicit RecordLock(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~RecordLock() { ::flock(fd_, LOCK_UN); }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    int fd_;
};

}  // namespace

FileResult<ReportFile> ReportFile::open(const std::string& path, RunFailures& failures) {
    // A FIFO with no reader is refused at once instead of holding the program before it starts.
    const int fd = openUnblocked(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return describe(path, errno);
    return ReportFile(path, fd, lastPassIn(path, fd), failures);
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      lastPass_(other.lastPass_),
      failures_(other.failures_) {}

ReportFile::~ReportFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool ReportFile::stillNamed() const {
    struct stat named {};
    struct stat opened {};
    return ::stat(path_.c_str(), &named) == 0 && ::fstat(fd_, &opened) == 0 && sameFile(named, opened);
}

void ReportFile::append(uint32_t pass, std::string_view record) {
    const std::string what = fillText(ReportPass, {path_, std::to_string(pass)});
    const RecordLock lock(fd_);
    // A record written to a file that nobody can find again is lost.
    if (!stillNamed()) {
        failures_.add(RunFailures::Kind::Report, {what, std::string(ReportFileGone)});
        return;
    }
    // Where the record begins: the end of the file as the lock found it.
    struct stat before {};
    const bool cut = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    // One write puts the record in place whole; a short one (a full disk)
    // goes on with the rest, which then fails with the reason.
    int error = writeEverything(fd_, record);
    // A device or a pipe cannot be flushed, and needs no flushing.
    if (error == 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    if (error == 0) return;
    // Should the cut fail too, the failure told is still the write's.
    if (cut && ::ftruncate(fd_, before.st_size) != 0) error = error != 0 ? error : errno;
    failures_.add(RunFailures::Kind::Report, describe(what, error));
}

}  // namespace ostov::files
