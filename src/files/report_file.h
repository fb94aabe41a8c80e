#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/run_failures.h"

namespace ostov::files {

// The file of --save-report, open for appending from the start of the run to
// its end. Each record is one write and is flushed to the disk before append
// returns, so that a pass reported is kept even if the program is killed
// then. A failure does not stop the program: it goes to the run's failures.
class ReportFile final {
public:
    // Opens the file for appending, created (with the modes of any new file)
    // when missing; why not, when it cannot be written.
    static FileResult<ReportFile> open(const std::string& path, RunFailures& failures);

    ReportFile(ReportFile&& other) noexcept;
    ReportFile& operator=(ReportFile&&) = delete;
    ~ReportFile();

    // The local time, as "2024-09-02 08:30:00".
    static std::string localTime();
    // Adds one pass's record at the end; a failure is kept, not thrown.
    void append(std::string_view record);

private:
    ReportFile(std::string path, int fd, RunFailures& failures)
        : path_(std::move(path)), fd_(fd), failures_(failures) {}

    std::string path_;
    int fd_ = -1;
    uint32_t records_ = 0;
    RunFailures& failures_;
};

}  // namespace ostov::files
