/*
 * Follows a pass report whose last record was cut short by a killed write: how the cut is noticed,
 * cleared away by the next writer, and treated when the report is read back as a graph. Whole
 * records come from passRecord, and prefixes of them stand for the kill. The tests that sweep over
 * cuts take their expected answer from tornAt, so the line scanner, the report writer and the
 * graph reader are held to one idea of a torn record. Tables of hand-written texts cover what a
 * plain prefix can't show, such as the user's own lines, CR LF line ends and a byte order mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/run_failures.h"
#include "console/text_pattern.h"
#include "driver/pass_record.h"
#include "files/report_file.h"
#include "graph/graph_file.h"
#include "report/pass_lines.h"
#include "report/report_texts.h"
#include "support/scratch_directory.h"

namespace ostov::files {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScratchDirectory;

constexpr std::string_view Time = "2024-09-02 08:30:00";

// Whole records of a small pass each.
std::string smallRecord(uint32_t pass) {
    return passRecord(pass, Time, {2, {{1, 2, 3}}}, "Ребро {1,2} имеет длину 3\nСумма длин ребер = 3\n");
}

// The complete graph on 60 vertices, the path 1-2-...-60 its tree and every
// other edge of five digits.
FileGraph completeGraph() {
    FileGraph graph{60, {}};
    for (uint8_t u = 1; u <= 60; ++u) {
        for (uint8_t v = u + 1; v <= 60; ++v) {
            // A path edge weighs its lower vertex, 1 to 59. The others run from 65531 for {1,3}
            // down to 65417 for {58,60}, so the path stays the lightest tree and none of them
            // drops below five digits.
            graph.edges.push_back({u, v, static_cast<uint16_t>(v == u + 1 ? u : 65535 - u - v)});
        }
    }
    return graph;
}

// Its record, about 25 KB, as a pass writes it.
std::string completeGraphRecord(uint32_t pass) {
    std::string rows;
    for (int i = 1; i < 60; ++i) {
        rows += fillText(EdgeRow, {std::to_string(i), std::to_string(i + 1), std::to_string(i)}) + "\n";
    }
    // The path's weights add up to 1 + 2 + ... + 59 = 59 * 60 / 2 = 1770. Changing the vertex
    // count or the path weights means changing this text too.
    rows += fillText(TotalRow, {"1770"}) + "\n";
    return passRecord(pass, Time, completeGraph(), rows);
}

// Counts line feeds, so a last line without one is left out. For a text that ends in a line feed,
// the count plus one is the number of the line that comes next.
uint32_t linesIn(std::string_view text) { return static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n')); }

// Where a kill may cut a record, densely: every byte of its pass line and of
// its last rows, and at every line its start and its middle (mid-number for
// an edge).
std::set<std::size_t> cutPoints(std::string_view record) {
    std::set<std::size_t> points;
    const std::size_t firstLine = record.find('\n');
    // The record must be at least 200 bytes long, or this unsigned subtraction wraps round and the
    // last rows are no longer covered. The big record is far longer.
    const std::size_t lastRows = record.size() - 200;
    for (std::size_t at = 0; at <= record.size(); ++at) {
        if (at <= firstLine + 1 || at >= lastRows) points.insert(at);
    }
    for (std::size_t start = 0; start < record.size();) {
        // The record must end in a line feed: otherwise find gives npos, end + 1 wraps to 0 and
        // the loop starts over for ever. A line from byte 10 with its line feed at 18 gives the
        // cuts 10 and 14.
        const std::size_t end = record.find('\n', start);
        points.insert({start, (start + end) / 2});
        start = end + 1;
    }
    return points;
}

// A report of one whole record and the next cut after k of its bytes: what
// was told of it at the end.
std::optional<TornRecord> tornAt(std::string_view earlier, std::string_view record, std::size_t k) {
    // With no byte written there is nothing to tear, and with all of them the record is whole.
    // Both ends of the sweep therefore expect no torn record.
    if (k == 0 || k == record.size()) return std::nullopt;
    // The pass number is known only once the comma after it is in, since "# Проход 2" might be the
    // start of 21. With the comma at index c, that takes k of at least c + 1.
    const bool numbered = k > record.find(',');
    // The pass is fixed at 2, so the record handed in has to be one of pass 2, and the earlier
    // text has to end in a line feed for the line number to hold.
    return TornRecord{earlier.size(), linesIn(earlier) + 1, numbered ? std::optional<uint32_t>(2) : std::nullopt};
}

TEST(TornRecords, ALastRecordIsWholeOnlyOnceItsClosingRowAndABlankLineAreIn) {
    const std::string one = smallRecord(1);
    // A second record up to its edge row, with neither a closing row nor a blank line. Each case
    // adds its own ending to it.
    const std::string head = "# Проход 2, t\n2\n1 2 3\n# Ребро {1,2} имеет длину 3\n";
    // The torn record expected right after the first one: it starts at the byte where that one
    // ends, on the line after its last, and only the pass number differs between cases.
    const auto second = [&one](std::optional<uint32_t> pass) { return TornRecord{one.size(), linesIn(one) + 1, pass}; };
    std::string crLf;
    for (const char ch : one) crLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    struct Case {
        std::string what;
        std::string text;
        std::optional<TornRecord> torn;
    };
    // The last case and "its pass line cut in the number" differ by one line feed. Without it, "#
    // Проход 21" may still be growing into a pass line; with it, the line is finished without a
    // comma, so it belongs to the user and is kept.
    const Case cases[] = {
        {"no text", "", std::nullopt},
        {"a graph file of no pass", "3\n1 2 5\n# Сумма длин ребер = 5\n", std::nullopt},
        {"a whole record", one, std::nullopt},
        {"with CR LF line ends", crLf, std::nullopt},
        {"a byte order mark, then the record cut", "\xEF\xBB\xBF" + one.substr(0, 20), TornRecord{0, 1, 1}},
        {"ended by no tree", one + "# Проход 2, t\n2\n# Граф несвязный: остовного дерева нет\n\n", std::nullopt},
        {"ended by the verdict", one + head + "# Сумма длин ребер = 3\n# Другого дерева той же длины нет\n\n",
         std::nullopt},
        {"ended by another tree", one + head + "# Сумма длин ребер = 3\n# ребро {1,3} вместо {2,3}\n\n", std::nullopt},
        {"ended by the score", one + head + "# Сумма длин ребер = 3\n# Верно с первого раза: 1 из 1\n\n", std::nullopt},
        {"the user's lines after a whole record", one + "# к уроку 5\nзадача 2\n", std::nullopt},
        {"the user's last line with no line end", one + "задача", std::nullopt},
        {"a blank line the user put inside", one + head + "\n# Сумма длин ребер = 3\n\n", std::nullopt},
        {"a torn record in the middle", one.substr(0, 30) + "\n" + one, std::nullopt},
        {"cut before the blank line", one + head + "# Сумма длин ребер = 3\n", second(2)},
        {"cut in the total", one + head + "# Сумма длин ре", second(2)},
        {"a row that closes nothing, then a blank line", one + head + "\n", second(2)},
        {"cut in a weight", one + "# Проход 2, t\n3\n1 2 65", second(2)},
        {"only its pass line", one + "# Проход 2, t\n", second(2)},
        {"its pass line cut after the mark", one + "# Проход 2,", second(2)},
        {"the last record, not the highest", one + "# Проход 9, t\n2\n", second(9)},
        {"its pass line cut in the number", one + "# Проход 21", second(std::nullopt)},
        {"its pass line cut in a letter", one + "# Пр\xD0", second(std::nullopt)},
        {"its first byte", one + "#", second(std::nullopt)},
        {"the user's line of that look, ended", one + "# Проход 21\n", std::nullopt},
    };
    for (const Case& c : cases) {
        // A step of size + 1 hands the text over in one piece, while 1 and 7 split it inside
        // two-byte letters, numbers and CR LF pairs. The answer must not depend on where the
        // pieces meet. The empty text is never fed at all, which tries a fresh scanner.
        for (const std::size_t chunk : {c.text.size() + 1, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", in chunks of " << chunk);
            PassLines lines;
            for (std::size_t at = 0; at < c.text.size(); at += chunk)
                lines.feed(std::string_view(c.text).substr(at, chunk));
            EXPECT_EQ(lines.tornRecord(), c.torn);
        }
    }
}

TEST(TornRecords, ARecordIsTornAtEveryByteOfItsWriteUntilTheLast) {
    const std::string earlier = smallRecord(1);
    const std::string record = completeGraphRecord(2);
    // Makes sure the sweep is worth its name: a record that came out short would leave few cuts to
    // try.
    ASSERT_GT(record.size(), 20'000u);
    PassLines lines;
    lines.feed(earlier);
    // One scanner lives through the whole sweep and is asked after each byte, so asking must not
    // disturb what it has gathered. At k = 0 it has seen only the earlier record; the very last
    // byte, the blank line's end, turns torn into whole.
    for (std::size_t k = 0; k <= record.size(); ++k) {
        if (k > 0) lines.feed(std::string_view(record).substr(k - 1, 1));
        ASSERT_EQ(lines.tornRecord(), tornAt(earlier, record, k)) << "cut after " << k << " bytes";
    }
}

TEST(TornRecords, TheSeparatorMakesABlankLineBeforeTheRecord) {
    // The separator adds just the line ends still lacking: "x" needs two, "x\n" one, "x\n\n" none.
    // A file that is empty or holds only a line end needs none, CR alone counts as a line end, and
    // blank lines before the last text don't help.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},     {"\n", ""},    {"\n\n", ""},    {"x\n\n", ""}, {"\r\n\r\n", ""},
        {"\r\r", ""}, {"x\n", "\n"}, {"x\r\n", "\n"}, {"x", "\n\n"}, {"\n\nx", "\n\n"},
    };
    for (const auto& [end, separator] : cases) EXPECT_EQ(recordSeparator(end), separator) << end;
}

// Thousands of records flushed: in memory where the system has it.
fs::path quickDirectory() {
    std::error_code error;
    // The overload with an error code returns false instead of throwing where the path can't be
    // examined, and the system's temporary directory is used then.
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// What the next run leaves in a report whose last record a kill cut after k
// bytes: whole records only, and the end of the run says what was cut.
TEST(TornRecords, TheNextWriterCutsATornRecordAwayAndSaysSo) {
    const ScratchDirectory directory(quickDirectory());
    const std::string path = directory.name("report.txt");
    const std::string earlier = smallRecord(1);
    const std::string record = completeGraphRecord(2);
    const std::string next = smallRecord(3);
    for (const std::size_t k : cutPoints(record)) {
        SCOPED_TRACE(::testing::Message() << "cut after " << k << " bytes");
        // Writes the report anew for each cut, because the append below has changed the one
        // before.
        directory.file("report.txt", earlier + record.substr(0, k));
        RunFailures failures;
        auto report = ReportFile::open(path, failures);
        ASSERT_TRUE(report);
        report->append(3, next);
        const auto torn = tornAt(earlier, record, k);
        // No separator shows up between the records, since the earlier one already ends in a blank
        // line. The big record survives only at k equal to its size.
        ASSERT_EQ(readFile(path), earlier + (k == record.size() ? record : "") + next);
        std::vector<std::string> told;
        // The pass is named only if its comma was written; a shorter cut is still removed and
        // told, without a number. Where nothing was torn, no line at all may be told.
        if (torn) {
            told.push_back("отчёт " + path + ": оборванная запись " +
                           (torn->pass ? "прохода 2 удалена" : std::string("удалена")));
        }
        ASSERT_EQ(failures.lines(), told);
    }
}

TEST(TornRecords, TheUsersOwnLinesAreNeverCutAndABlankLineFollowsThem) {
    const std::string one = smallRecord(1);
    const std::string next = smallRecord(3);
    // Longer than a chunk of reading back.
    const std::string notes(200'000, '#');
    struct Case {
        std::string what;
        std::string before;  // the file
        std::string after;   // before the record added
        std::string told;    // at the end
    };
    // In the case of the long notes, the cut "# Проход" is removed from its first byte. The line
    // end before it stays, and one more is added to make the blank line. A byte order mark
    // directly before a torn first record goes away with it, so that file starts afresh.
    const Case cases[] = {
        {"a new file", "", "", ""},
        {"whole records", one, one, ""},
        {"the user's lines", one + "# к уроку 5\n", one + "# к уроку 5\n\n", ""},
        {"a last line with no line end", "задача", "задача\n\n", ""},
        {"CR LF line ends", "x\r\n\r\n", "x\r\n\r\n", ""},
        {"a torn record after the user's lines", "# к уроку 5\n# Проход 2, t\n2\n1 2", "# к уроку 5\n\n",
         "прохода 2 удалена"},
        {"a pass line cut after lines far longer than a chunk", one + notes + "\n# Проход", one + notes + "\n\n",
         "удалена"},
        {"a torn record longer than a chunk", one + "# Проход 2, t\n" + notes + "\n", one, "прохода 2 удалена"},
        {"a byte order mark, then the record cut", "\xEF\xBB\xBF# Проход 2, t\n2\n", "", "прохода 2 удалена"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory directory;
        const std::string path = directory.file("report.txt", c.before);
        RunFailures failures;
        auto report = ReportFile::open(path, failures);
        ASSERT_TRUE(report);
        report->append(3, next);
        EXPECT_EQ(readFile(path), c.after + next);
        std::vector<std::string> told;
        // An empty text expects no line whatever, not a line with an empty ending.
        if (!c.told.empty()) told.push_back("отчёт " + path + ": оборванная запись " + c.told);
        EXPECT_EQ(failures.lines(), told);
    }
}

// Read back with --graph, a report torn anywhere gives its whole records' graphs, or is refused at the torn
// record's pass line: never a graph cut short.
TEST(TornRecords, AReportTornAnywhereReadsAsItsWholeRecordsOrIsRefusedAtTheTornOne) {
    const std::string earlier = smallRecord(1);
    const std::string record = completeGraphRecord(2);
    // The two graph files that a read may give: the first record's graph alone, or both when the
    // second record is whole.
    GraphFile whole;
    whole.add({2, {{1, 2, 3}}});
    GraphFile both = whole;
    both.add(completeGraph());
    for (const std::size_t k : cutPoints(record)) {
        SCOPED_TRACE(::testing::Message() << "cut after " << k << " bytes");
        const auto read = readGraphText(earlier + record.substr(0, k), "report.txt");
        const auto torn = tornAt(earlier, record, k);
        // A cut before the comma leaves an unfinished line that starts with "#", which reads as a
        // comment, so the report still gives the earlier graph. From the comma on, the record is
        // known for a torn one and the read is refused.
        if (torn && torn->pass) {
            ASSERT_FALSE(read);
            ASSERT_EQ(read.error().line(), "report.txt:7: запись прохода 2 оборвана: её конца в файле нет");
        } else {
            ASSERT_TRUE(read) << read.error().line();
            ASSERT_EQ(*read, k == record.size() ? both : whole);
        }
    }
}

TEST(TornRecords, AReportIsReadAsAGraphFileUpToItsTornRecord) {
    const std::string one = smallRecord(1);
    struct Case {
        std::string what;
        std::string text;
        std::string error;  // empty: read
    };
    const Case cases[] = {
        {"a wrong line before the torn record", "2\n1 3 5\n" + one.substr(0, 40),
         "r.txt:2: вершина «3» вне пределов 1..2"},
        {"a wrong line in the torn record", one + "# Проход 2, t\n2\n1 2",
         "r.txt:7: запись прохода 2 оборвана: её конца в файле нет"},
        {"the torn record the only one", "# Проход 4, t\n", "r.txt:1: запись прохода 4 оборвана: её конца в файле нет"},
        {"a pass line cut in its number", one + "# Проход 2", ""},
        {"a graph file that ends in a comment", "2\n1 2 3\n# заметка", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readGraphText(c.text, "r.txt");
        EXPECT_EQ(read ? "" : read.error().line(), c.error);
    }
}

}  // namespace
}  // namespace ostov::files
