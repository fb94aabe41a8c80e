/*
 * Follows a report's text to find the highest pass number and a record left unfinished at the end.
 * feed takes the bytes in pieces of any size and cuts them into lines, and endLine judges each: a
 * pass heading opens a record, a closing row and then a blank line finish it. highest and
 * tornRecord also look at a last line that has no line end yet, without changing any state.
 * readGraphText uses this to refuse graphs from a cut record.
 */
#include "report/pass_lines.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <utility>

#include "console/text_pattern.h"
#include "report/report_texts.h"

namespace ostov {
namespace {

// A pass heading up to its number, and the mark that ends the number.
struct HeadingLead {
    std::string_view lead;
    char mark = 0;
};

constexpr HeadingLead leadOf(std::string_view heading) {
    const std::size_t number = heading.find("%1");
    return {heading.substr(0, number), heading[number + 2]};
}

constexpr auto HeadingLeads = [] {
    std::array<HeadingLead, PassHeadings.size()> leads{};
    for (std::size_t i = 0; i < leads.size(); ++i) leads[i] = leadOf(PassHeadings[i]);
    return leads;
}();
// Without this check a heading lacking %1 could pass unnoticed: npos + 2 wraps to 1, so the lead
// would be the whole heading and the mark its second character.
static_assert([] {
    for (const std::string_view heading : PassHeadings) {
        const std::size_t number = heading.find("%1");
        if (number == std::string_view::npos || number + 2 >= heading.size()) return false;
    }
    return true;
}());

// The rows a report can end with (report/spanning_tree.cpp), in every language.
constexpr auto ClosingRows = [] {
    constexpr std::array Rows{TotalRow, DisconnectedRow, NoOtherTreeRow, SwapRow, ScoreRow};
    std::array<std::string_view, Rows.size() * LanguageCount> rows{};
    std::size_t next = 0;
    for (const Text& row : Rows) {
        for (const std::string_view words : row.inEveryLanguage()) rows[next++] = words;
    }
    return rows;
}();

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char ch) { return ch == '\n' || ch == '\r'; }

std::size_t leadingDigits(std::string_view text) { return std::min(text.find_first_not_of("0123456789"), text.size()); }

// The number of digits, when it is one that a run may have written.
std::optional<uint32_t> numberOf(std::string_view digits) {
    uint32_t number = 0;
    for (const char ch : digits) {
        const auto digit = static_cast<uint32_t>(ch - '0');
        // Tested before multiplying, so the number cannot wrap. If the limit were 250, 25 followed
        // by 0 passes, as 250 / 10 is 25, but 25 followed by 1 does not, as 249 / 10 is 24.
        if (number > (MaxPassNumber - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

// A line that a kill cut before its heading's number ended: "# Про", "# Проход 1".
bool couldBeCutPassLine(std::string_view line) {
    if (line.empty()) return false;
    for (const HeadingLead& heading : HeadingLeads) {
        if (line.size() < heading.lead.size()) {
            if (heading.lead.starts_with(line)) return true;
        } else if (line.starts_with(heading.lead)) {
            const std::string_view digits = line.substr(heading.lead.size());
            // No digits at all count too: numberOf gives 0 for them, so a line that stops right
            // after the lead is a cut heading.
            if (leadingDigits(digits) == digits.size() && numberOf(digits)) return true;
        }
    }
    return false;
}

// Whether text is pattern with a number for each value.
bool matchesRow(std::string_view text, std::string_view pattern) {
    // text shrinks from the front as pieces match. For the pattern "a %1 b", "a 42 b" ends empty
    // and matches; "a b" has no digits, and "a 42 bc" leaves a c over.
    bool matches = true;
    forEachPiece(
        pattern,
        [&](std::string_view words) {
            matches = matches && text.starts_with(words);
            if (matches) text.remove_prefix(words.size());
        },
        [&](std::size_t) {
            const std::size_t digits = leadingDigits(text);
            matches = matches && digits > 0;
            if (matches) text.remove_prefix(digits);
        });
    return matches && text.empty();
}

bool closesReport(std::string_view line) {
    if (!line.starts_with(RowComment)) return false;
    line.remove_prefix(RowComment.size());
    for (const std::string_view row : ClosingRows) {
        if (matchesRow(line, row)) return true;
    }
    return false;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::optional<uint32_t> passNumber(std::string_view line) {
    for (const HeadingLead& heading : HeadingLeads) {
        if (!line.starts_with(heading.lead)) continue;
        const std::string_view rest = line.substr(heading.lead.size());
        const std::size_t digits = leadingDigits(rest);
        // The mark must directly follow the digits. A number at the very end of the line is not
        // taken, since 1 may be the start of 12.
        if (digits == 0 || digits == rest.size() || rest[digits] != heading.mark) continue;
        if (const auto number = numberOf(rest.substr(0, digits))) return number;
    }
    return std::nullopt;
}

void PassLines::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        // A \n right after \r belongs to the same line end, even when they come in separate calls.
        // For "a\r\nb", endLine sets lineStart_ to 2 and this moves it to 3, where b stands.
        if (std::exchange(afterCr_, false) && bytes.front() == '\n') {
            bytes.remove_prefix(1);
            lineStart_ = ++offset_;
            continue;
        }
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::size_t kept = std::min(length_, LineKept);
        std::copy_n(bytes.begin(), std::min(end, LineKept - kept), line_.begin() + static_cast<std::ptrdiff_t>(kept));
        // Counts the whole line, though only its first LineKept bytes are stored; endLine knows an
        // overlong line by this.
        length_ += end;
        offset_ += end;
        if (end == bytes.size()) return;
        afterCr_ = bytes[end] == '\r';
        ++offset_;
        bytes.remove_prefix(end + 1);
        endLine();
    }
}

std::string_view PassLines::kept() const {
    std::string_view line(line_.data(), std::min(length_, LineKept));
    if (lineNumber_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    return line;
}

void PassLines::endLine() {
    const std::string_view line = kept();
    const bool whole = length_ <= LineKept;
    if (const auto pass = passNumber(line)) {
        highest_ = std::max(highest_, *pass);
        // Replaces a record still open, so an unfinished one with another heading after it is not
        // reported.
        open_ = Record{lineStart_, lineNumber_, *pass};
        closing_ = false;
    } else if (open_ && whole && isBlank(line)) {
        // Whole: the blank line after the row that closes the report.
        if (closing_) open_.reset();
    } else if (open_) {
        // Another row after the closing one takes this back, so only a blank line directly after a
        // closing row, or after further blank lines, finishes the record.
        closing_ = whole && closesReport(line);
    }
    ++lineNumber_;
    length_ = 0;
    lineStart_ = offset_;
}

uint32_t PassLines::highest() const { return std::max(highest_, length_ == 0 ? 0 : passNumber(kept()).value_or(0)); }

std::optional<TornRecord> PassLines::tornRecord() const {
    if (open_) return TornRecord{open_->offset, open_->line, open_->pass};
    if (length_ == 0) return std::nullopt;
    const std::string_view line = kept();
    if (const auto pass = passNumber(line)) return TornRecord{lineStart_, lineNumber_, pass};
    if (couldBeCutPassLine(line)) return TornRecord{lineStart_, lineNumber_, std::nullopt};
    return std::nullopt;
}

// Gives the line ends still missing for a blank line after the text: two for "x", one for "x\n",
// none for "x\n\n". If only a file's tail is passed, it needs at least 3 bytes: "\r\n" alone is
// taken for an empty line.
std::string_view recordSeparator(std::string_view end) {
    if (end.empty()) return {};
    if (!isLineEnd(end.back())) return "\n\n";
    end.remove_suffix(end.ends_with("\r\n") ? 2 : 1);
    return end.empty() || isLineEnd(end.back()) ? "" : "\n";
}

FileResult<GraphFile> readGraphText(std::string_view text, const std::string& name) {
    auto graphs = readGraphFile(text, name);
    PassLines lines;
    lines.feed(text);
    const auto torn = lines.tornRecord();
    // A pass line cut before its number ended holds no graph to misread.
    if (!torn || !torn->pass) return graphs;
    if (!graphs && graphs.error().lineNumber != 0 && graphs.error().lineNumber < torn->line) return graphs;
    // Reached even when the graphs were read without error, as the cut one among them may lack its
    // end.
    return FileError{name, fillText(TornRecordRead, {std::to_string(*torn->pass)}), torn->line};
}

std::string localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::array<char, 32> text{};
    // When strftime returns 0 the array's contents are unspecified, so they must not be returned.
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return std::string(TimeUnknown);
    }
    return text.data();
}

}  // namespace ostov
