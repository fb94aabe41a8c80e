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

// A reader of the regular file open as fd at path, or -1: a file that may be
// written and not read, a device or a FIFO is never read.
int readerOf(const std::string& path, int fd) {
    struct stat written {};
    if (::fstat(fd, &written) != 0 || !S_ISREG(written.st_mode)) return -1;
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (reader < 0) return -1;
    struct stat read {};
    if (::fstat(reader, &read) == 0 && sameFile(read, written)) return reader;
    ::close(reader);
    return -1;
}

// Up to size bytes from offset; fewer only at the end of the file, none on
// a failure.
std::optional<std::string_view> readAt(int fd, off_t offset, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::pread(fd, buffer + got, size - got, offset + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    return std::string_view(buffer, got);
}

constexpr std::size_t Chunk = 65536;
// Past a line's start, enough of it for a pass heading's number.
constexpr std::size_t HeadingRoom = 64;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Feeds lines the first size bytes of reader from offset on, in bounded
// chunks; false when they could not all be read.
bool feedFrom(int reader, off_t offset, off_t size, PassLines& lines) {
    std::string buffer(Chunk, '\0');
    while (offset < size) {
        const auto bytes = readAt(reader, offset, buffer.data(), std::min<off_t>(size - offset, Chunk));
        if (!bytes || bytes->empty()) return false;
        lines.feed(*bytes);
        offset += static_cast<off_t>(bytes->size());
    }
    return true;
}

// Where the last line that begins a pass starts, going back from the end of
// the first size bytes; the last line's start when none does. Only there
// on can the file end in a torn record.
std::optional<off_t> lastRecordStart(int reader, off_t size) {
    std::string buffer(1 + Chunk + HeadingRoom, '\0');
    std::optional<off_t> lastLine;
    for (off_t end = size; end > 0;) {
        const off_t begin = std::max<off_t>(0, end - static_cast<off_t>(Chunk));
        // A byte before the chunk tells whether its first byte begins a line.
        const off_t from = begin == 0 ? 0 : begin - 1;
        const auto text = readAt(reader, from, buffer.data(),
                                 static_cast<std::size_t>(std::min<off_t>(size, end + HeadingRoom) - from));
        if (!text || text->size() < static_cast<std::size_t>(end - from)) return std::nullopt;
        for (off_t at = end - 1; at >= begin; --at) {
            const auto i = static_cast<std::size_t>(at - from);
            const bool startsLine = at == 0 || (*text)[i - 1] == '\n' || ((*text)[i - 1] == '\r' && (*text)[i] != '\n');
            if (!startsLine) continue;
            if (!lastLine) lastLine = at;
            std::string_view line = text->substr(i);
            if (at == 0 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
            if (passNumber(line)) return at;
        }
        end = begin;
    }
    return lastLine.value_or(0);
}

// The record torn at the end of the first size bytes of reader, if any;
// nothing too when they cannot be read.
std::optional<TornRecord> tornRecordIn(int reader, off_t size) {
    const auto start = lastRecordStart(reader, size);
    if (!start) return std::nullopt;
    PassLines lines;
    if (!feedFrom(reader, *start, size, lines)) return std::nullopt;
    auto torn = lines.tornRecord();
    if (torn) torn->offset += static_cast<uint64_t>(*start);
    return torn;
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
    return ReportFile(path, fd, readerOf(path, fd), failures);
}

ReportFile::ReportFile(std::string path, int fd, int reader, RunFailures& failures)
    : path_(std::move(path)), fd_(fd), reader_(reader), failures_(failures) {
    // Up to the size it has now; 0 when it cannot be read.
    struct stat opened {};
    if (reader_ < 0 || ::fstat(reader_, &opened) != 0) return;
    PassLines lines;
    feedFrom(reader_, 0, opened.st_size, lines);
    lastPass_ = lines.highest();
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      reader_(std::exchange(other.reader_, -1)),
      lastPass_(other.lastPass_),
      failures_(other.failures_) {}

ReportFile::~ReportFile() {
    if (fd_ >= 0) ::close(fd_);
    if (reader_ >= 0) ::close(reader_);
}

bool ReportFile::stillNamed() const {
    struct stat named {};
    struct stat opened {};
    return ::stat(path_.c_str(), &named) == 0 && ::fstat(fd_, &opened) == 0 && sameFile(named, opened);
}

std::optional<off_t> ReportFile::endForRecord(const std::string& what, off_t size) {
    const auto torn = tornRecordIn(reader_, size);
    if (!torn) return size;
    // Whole or absent: no record goes after a torn one, which would then
    // read as the graph's lines.
    if (::ftruncate(fd_, static_cast<off_t>(torn->offset)) != 0) {
        failures_.add(RunFailures::Kind::Report, describe(what, errno));
        return std::nullopt;
    }
    const std::string cut =
        torn->pass ? fillText(TornRecordCut, {std::to_string(*torn->pass)}) : std::string(TornRecordCutUnnumbered);
    failures_.add(RunFailures::Kind::ReportRepaired, {path_, cut});
    return static_cast<off_t>(torn->offset);
}

void ReportFile::append(uint32_t pass, std::string_view record) {
    const std::string what = fillText(ReportPass, {path_, std::to_string(pass)});
    const RecordLock lock(fd_);
    // A record written to a file that nobody can find again is lost.
    if (!stillNamed()) {
        failures_.add(RunFailures::Kind::Report, {what, std::string(ReportFileGone)});
        return;
    }
    // Where the record begins: the end of the file as the lock found it, less
    // a record torn there.
    struct stat before {};
    const bool regular = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    off_t end = regular ? before.st_size : 0;
    std::string bytes;
    if (regular && reader_ >= 0) {
        const auto kept = endForRecord(what, end);
        if (!kept) return;
        end = *kept;
        std::array<char, 3> last{};
        const off_t from = std::max<off_t>(0, end - static_cast<off_t>(last.size()));
        if (const auto tail = readAt(reader_, from, last.data(), static_cast<std::size_t>(end - from))) {
            bytes = recordSeparator(*tail);
        }
    }
    // One write puts the record in place whole, with the blank line before
    // it; a short one (a full disk) goes on with the rest, which then fails
    // with the reason. Only a kill leaves it torn: the kernel stops a killed
    // writer between pages.
    bytes += record;
    int error = writeEverything(fd_, bytes);
    // A device or a pipe cannot be flushed, and needs no flushing.
    if (error == 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    if (error == 0) return;
    // Should the cut fail too, the failure told is still the write's.
    if (regular && ::ftruncate(fd_, end) != 0) error = error != 0 ? error : errno;
    failures_.add(RunFailures::Kind::Report, describe(what, error));
}

}  // namespace ostov::files
