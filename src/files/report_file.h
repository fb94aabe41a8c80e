#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostov::files {

// The file of --save-report, open for appending from the start of the run to
// its end. Each record is one write and is flushed to the disk before append
// returns, so that a pass reported is kept even if the program is killed
// then. A failure does not stop the program: it is kept for the end.
class ReportFile final {
public:
    // Opens the file for appending, created (with the modes of any new file)
    // when missing; nothing, with why in problem ("PATH: reason"), when it
    // cannot be written.
    static std::optional<ReportFile> open(const std::string& path, std::string& problem);

    ReportFile(ReportFile&& other) noexcept;
    ReportFile& operator=(ReportFile&&) = delete;
    ~ReportFile();

    // The local time, as "2024-09-02 08:30:00".
    static std::string localTime();
    // Adds one pass's record at the end; a failure is kept, not thrown.
    void append(std::string_view record);

    // The passes that could not be saved, one line each.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    ReportFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
    uint32_t records_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace ostov::files
