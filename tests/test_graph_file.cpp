/*
 * Feeds graph texts held in memory to the file reader and compares what comes back, whole graphs
 * or the first error, with tables of expected values. The local read() turns a result into a
 * variant, so each test first asserts which alternative it holds and only then takes it out. One
 * test covers accepted texts, one refused texts, and the last sends graphs through the writer and
 * back through the reader.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "graph/graph_file.h"
#include "graph/graph_file_writer.h"

namespace ostov {

// Found by GoogleTest through argument-dependent lookup, so it has to stay in this namespace and
// outside the unnamed one below. Three vertices with one edge 1-2 of weight 5 print as {3: 1-2/5}.
static void PrintTo(const FileGraph& graph, std::ostream* out) {
    *out << "{" << int(graph.vertexCount) << ":";
    // Without the casts a one-byte integer would be printed as a character.
    for (const TypedEdge& e : graph.edges) *out << " " << int(e.lower) << "-" << int(e.higher) << "/" << e.weight;
    *out << "}";
}

static void PrintTo(const FileError& error, std::ostream* out) { *out << error.line(); }

namespace {

using Graphs = std::vector<FileGraph>;

constexpr std::string_view FileName = "graphs.txt";

// The graphs of a file read, or its error.
std::variant<Graphs, FileError> read(std::string_view text) {
    // The name matters only for errors: the refusal test expects it in the FileError.
    auto file = readGraphFile(text, std::string(FileName));
    if (!file) return file.error();
    Graphs graphs;
    for (std::size_t i = 0; i < file->size(); ++i) graphs.push_back(file->graph(i));
    return graphs;
}

// Adds no separator, so the line has to bring its own line end; zero times gives an empty text.
std::string repeated(std::string_view line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

TEST(GraphFile, ReadsTheGraphsOfAGoodFile) {
    struct Case {
        std::string_view what;
        std::string text;
        Graphs graphs;
    };
    // An edge is expected with its lower end first and in file order: "3 1 7" becomes {1, 3, 7},
    // and a repeated edge stays twice. The literals are split after \xBF because a hex escape
    // would swallow a following digit.
    const Case cases[] = {
        {"the traced graph, an edge the other way round",
         "3\n1 2 5\n3 1 7\n2 3 4\n",
         {{3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}}}},
        {"comments, blank lines, tabs, plus signs and leading zeros",
         "# Урок 3\n\n   \n\t3 # вершины\n+1\t+2 007   # дорога\n#1 3 9\n",
         {{3, {{1, 2, 7}}}}},
        {"CR LF line ends and a byte order mark",
         "\xEF\xBB\xBF"
         "2\r\n1 2 9\r\n",
         {{2, {{1, 2, 9}}}}},
        {"CR line ends of old files, a CR LF among them, no line end after the last line",
         "2\r1 2 9\r\r3\r\n1 3 4\r2 3 0",
         {{2, {{1, 2, 9}}}, {3, {{1, 3, 4}, {2, 3, 0}}}}},
        {"no line end after the last line", "2\n2 1 0", {{2, {{1, 2, 0}}}}},
        {"a byte order mark and a no-break space in a comment", "# \xEF\xBB\xBF\xC2\xA0\n1\n", {{1, {}}}},
        {"several graphs, one without edges, a repeated edge",
         "2\n1 2 3\n2 1 3\n1\n4\n",
         {{2, {{1, 2, 3}, {1, 2, 3}}}, {1, {}}, {4, {}}}},
        {"the limits", "60\n60 1 65535\n59 60 0\n", {{60, {{1, 60, 65535}, {59, 60, 0}}}}},
        {"as many edges as one pass can type",
         "2\n" + repeated("1 2 1\n", 1770),
         {{2, std::vector<TypedEdge>(1770, {1, 2, 1})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto graphs = read(c.text);
        // Stops before std::get could throw on the wrong alternative; the message is evaluated
        // only on failure, when the error is there to print.
        ASSERT_TRUE(std::holds_alternative<Graphs>(graphs)) << testing::PrintToString(std::get<FileError>(graphs));
        EXPECT_EQ(std::get<Graphs>(graphs), c.graphs);
    }
}

TEST(GraphFile, NamesTheFirstLineThatBreaksTheRules) {
    struct Case {
        std::string text;
        struct {
            uint32_t line;  // 0: the file as a whole
            // Compared word for word, so rewording a message in the reader means changing it here.
            std::string reason;
        } error;
    };
    const std::string twoNumbers = "два числа в строке: нужно одно (число вершин) или три (ребро u v w)";
    const std::string fourNumbers = "больше трёх чисел в строке: нужно одно (число вершин) или три (ребро u v w)";
    // Expected even when only a comment follows the mark on its line, while a mark within a
    // comment is accepted by the test above.
    const std::string bomInside = "знак порядка байтов в середине файла";
    const std::string noBreakSpace = "между числами знак U+00A0 (неразрывный пробел): нужен пробел или табуляция";
    const Case cases[] = {
        {"", {0, "в файле нет ни одного графа"}},
        {"# только комментарий\n\n", {0, "в файле нет ни одного графа"}},
        {"1 2 3\n3\n", {1, "ребро до первой строки с числом вершин"}},
        {"0\n", {1, "число вершин «0» вне пределов 1..60"}},
        {"# много\n61\n", {2, "число вершин «61» вне пределов 1..60"}},
        {"99999999999999999999\n", {1, "число вершин «99999999999999999999» вне пределов 1..60"}},
        {"3\n1 4 2\n", {2, "вершина «4» вне пределов 1..3"}},
        {"3\n0 1 2\n", {2, "вершина «0» вне пределов 1..3"}},
        {"3\n1 2 1\n\n# комментарий\n2 2 1\n", {5, "петля: ребро из вершины 2 в неё же"}},
        {"3\r\n1 2 65536\r\n", {2, "длина ребра «65536» вне пределов 0..65535"}},
        {"3\n1 2 -1\n", {2, "«-1» — не целое неотрицательное число"}},
        {"3\n1 2 1.5\n", {2, "«1.5» — не целое неотрицательное число"}},
        {"3\n1 2 0x10\n", {2, "«0x10» — не целое неотрицательное число"}},
        {"3\n1 2 $10\n", {2, "«$10» — не целое неотрицательное число"}},
        {"+\n", {1, "«+» — не целое неотрицательное число"}},
        {"3\n1 2 3 x\n", {2, "«x» — не целое неотрицательное число"}},
        {"3\n1,2,3\n", {2, "«1,2,3» — не целое неотрицательное число"}},
        {"3\n1 2\n", {2, twoNumbers}},
        {"3\n1 2 3 4\n", {2, fourNumbers}},
        // A lone CR ends a line, as CR LF does.
        {"3\r1 2 3\r2 2 1\r", {3, "петля: ребро из вершины 2 в неё же"}},
        {"3\r\n1 2 3\r\n\r\n1 2\r\n", {4, twoNumbers}},
        // Two files joined, the second saved with a byte order mark.
        {"3\n1 2 5\n\xEF\xBB\xBF"
         "2\n1 2 1\n",
         {3, bomInside}},
        {"1\n\xEF\xBB\xBF# Урок 2\n", {2, bomInside}},
        {"3\n1\xC2\xA0"
         "2 3\n",
         {2, noBreakSpace}},
        {"3\n1 2\xC2\xA0\xC2\xA0"
         "3\n",
         {2, noBreakSpace}},
        // Nothing of the file can act on the terminal; a long word is cut.
        {"3\x1b[31mRED\x1b]2;TITLE\a\x1b]52;c;cHdu\a\n",
         {1, "«3\\x1B[31mRED\\x1B]2;TITLE\\x07\\x1B]52;c;cHdu\\x07» — не целое неотрицательное число"}},
        {std::string("\xFF\xFE"
                     "3\0\n\0",
                     6),
         {1, "«\\xFF\\xFE3\\x00» — не целое неотрицательное число"}},
        {"3\n1 2 " + std::string(1000, 'x') + "\n",
         {2, "«" + std::string(40, 'x') + "…» — не целое неотрицательное число"}},
        {std::string(45, '9') + "\n", {1, "число вершин «" + std::string(40, '9') + "…» вне пределов 1..60"}},
        {"2\n" + repeated("1 2 1\n", 1771), {1772, "в графе больше 1770 рёбер"}},
        // The limit is the graph's: the next graph starts afresh.
        {"2\n" + repeated("1 2 1\n", 1770) + "2\n" + repeated("2 1 1\n", 1770) + "2\n1 3 1\n",
         {3544, "вершина «3» вне пределов 1..2"}},
    };
    for (const Case& c : cases) {
        // Cut to 40 bytes to keep long texts out of the log. The two cases made of many edges
        // start alike, so only the expected error tells them apart.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 40)));
        const auto graphs = read(c.text);
        ASSERT_TRUE(std::holds_alternative<FileError>(graphs));
        EXPECT_EQ(std::get<FileError>(graphs), (FileError{std::string(FileName), c.error.reason, c.error.line}));
    }
}

TEST(GraphFile, WrittenLinesReadBackAsTheSameGraph) {
    // The edges are deliberately unsorted and one is repeated, so a writer or reader that sorts or
    // drops duplicates fails.
    const Graphs written = {
        {1, {}},
        {3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}},
        {60, {{59, 60, 65535}, {1, 60, 0}, {1, 2, 3}, {1, 2, 3}}},
    };
    // Pins the exact text, since the round trip alone would also accept other spacing the reader
    // allows.
    EXPECT_EQ(graphFileLines(written[1]), "3\n1 2 5\n1 3 7\n2 3 4\n");
    std::string text;
    // Joined with nothing between, so each graph's text must end its last line: otherwise the
    // counts 1 and 3 would run together as 13.
    for (const FileGraph& graph : written) text += graphFileLines(graph);
    const auto graphs = read(text);
    ASSERT_TRUE(std::holds_alternative<Graphs>(graphs));
    EXPECT_EQ(std::get<Graphs>(graphs), written);
}

}  // namespace
}  // namespace ostov
