#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/file_error.h"
#include "graph/graph_file.h"

namespace ostov {

// A saved report is a graph file of records, one a pass: its pass line
// ("# Проход N, time", in any heading of report_texts.h), the graph, the
// report's rows as comments, the last of them a row that closes a report
// (the total or no tree, then the verdict of --explain and the score of
// --quiz), and a blank line. A record runs from its pass line to the next
// one or to the end of the file. A run killed while it writes one leaves it
// torn: begun with a pass line and not whole. What follows a whole record
// and begins with no pass line is the user's own, never cut.

// A report's row as a record keeps it: a comment.
inline constexpr std::string_view RowComment = "# ";

// N of a line that begins as a pass heading does, up to the mark after its
// number ("# Проход N,"); nothing for any other line. A number above
// MaxPassNumber is not one that a run wrote.
inline constexpr uint32_t MaxPassNumber = 999'999'999;
std::optional<uint32_t> passNumber(std::string_view line);

// A record at the end of a text, begun and not whole.
struct TornRecord {
    uint64_t offset = 0;           // where its pass line begins
    uint32_t line = 0;             // that line, from 1
    std::optional<uint32_t> pass;  // none when even the pass line was cut before its number ended
    friend bool operator==(const TornRecord&, const TornRecord&) = default;
};

// The lines of a saved report fed piece by piece, wherever the pieces break
// it (a report read back in bounded chunks): the highest pass, so that a run
// appending to it counts on from the passes already there, and the record
// torn at its end. Lines end as in a graph file: LF, CR LF or a lone CR.
class PassLines {
public:
    static constexpr uint32_t MaxPassNumber = ostov::MaxPassNumber;

    void feed(std::string_view bytes);
    // 0 when no line so far names a pass.
    uint32_t highest() const;
    // The last record when the text so far ends before it is whole; a last
    // line that could only be a pass line cut short counts as one. Offsets
    // and lines count from the first byte fed.
    std::optional<TornRecord> tornRecord() const;

private:
    // Enough of a line for a pass heading's number, or a closing row whole.
    static constexpr std::size_t LineKept = 128;

    struct Record {
        uint64_t offset;
        uint32_t line;
        uint32_t pass;
    };

    void endLine();
    // The start of the line on, as far as it is kept.
    std::string_view kept() const;

    std::array<char, LineKept> line_{};
    std::size_t length_ = 0;  // of the line on, kept or not
    uint64_t offset_ = 0;     // of the next byte
    uint64_t lineStart_ = 0;
    uint32_t lineNumber_ = 1;
    bool afterCr_ = false;        // a CR ended the last line: an LF next belongs to it
    bool closing_ = false;        // the open record's last line closes a report
    std::optional<Record> open_;  // the last record, while it is not whole
    uint32_t highest_ = 0;
};

// What goes before a record added at the end of a text of which end is the
// last bytes (three are enough): nothing at the start or after a blank line,
// else the line end or ends that make one.
std::string_view recordSeparator(std::string_view end);

// The graphs of a graph file's text named name (readGraphFile), a saved
// report among them: one whose last record is torn is refused at that
// record's pass line, as it would read as a graph cut short, unless a line
// before it is wrong.
FileResult<GraphFile> readGraphText(std::string_view text, const std::string& name);

// The local time, as a pass heading gives it: "2024-09-02 08:30:00".
std::string localTime();

}  // namespace ostov
