#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/file_error.h"
#include "console/run_failures.h"

namespace ostov::files {

// The file of --save-report, open for appending from the start of the run to
// its end. Each record is whole in the file or not there at all: it is one
// write under an exclusive lock, so that runs appending to the same file at
// once never mix their records, and a write that fails (a full disk, the
// size limit) is cut away again, leaving the file as the lock found it. A
// run killed in the middle of that write leaves its record torn at the end
// (pass_lines.h): the next record's writer cuts it away first, under the
// same lock, and tells so at the end of its run. A record is flushed to the
// disk before append returns, so that a pass reported is kept even if the
// program is killed then. A failure does not stop the program: it goes to
// the run's failures.
class ReportFile final {
public:
    // Opens the file for appending, created (with the modes of any new file)
    // when missing; why not, when it cannot be written.
    static FileResult<ReportFile> open(const std::string& path, RunFailures& failures);

    ReportFile(ReportFile&& other) noexcept;
    ReportFile& operator=(ReportFile&&) = delete;
    ~ReportFile();

    // The highest pass number in the file when it was opened (see
    // PassLines); 0 when it held none or could not be read.
    uint32_t lastPass() const { return lastPass_; }
    // Adds the record of this pass at the end, after a blank line when the
    // file ends in lines of the user's own; a failure is kept, not thrown.
    // When the path no longer names the file opened (removed, or replaced by
    // another file or a link), the record is not written anywhere.
    void append(uint32_t pass, std::string_view record);

private:
    ReportFile(std::string path, int fd, int reader, RunFailures& failures);

    bool stillNamed() const;
    // Where the record goes once a torn one is cut away; nothing when the
    // cut failed, and the record with it.
    std::optional<off_t> endForRecord(const std::string& what, off_t size);

    std::string path_;
    int fd_ = -1;
    int reader_ = -1;  // the same file, for reading back; -1 when it cannot be read or is no regular file
    uint32_t lastPass_ = 0;
    RunFailures& failures_;
};

}  // namespace ostov::files
