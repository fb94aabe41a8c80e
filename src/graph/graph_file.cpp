/*
 * Turns the text of a graph file into a compact list of graphs, or into one error for the first
 * thing wrong. readGraphFile cuts off a line at a time and hands it to a Reader, which drops the
 * comment, splits and parses the words, and lets their number decide: one starts a graph, three
 * add an edge. The Reader carries the current graph's vertex and edge counts from line to line, so
 * a count line must precede its edges.
 */
#include "graph/graph_file.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/safe_text.h"
#include "console/text_pattern.h"
#include "graph/graph_texts.h"

namespace ostov {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view NoBreakSpace = "\xC2\xA0";
// Anything above every limit reads as this, so that no number overflows.
constexpr uint32_t TooLarge = 1'000'000;

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A line's words, up to one more than any line may hold.
struct Words {
    std::array<std::string_view, 4> word{};
    std::size_t count = 0;
};

Words splitWords(std::string_view line) {
    Words words;
    std::size_t i = 0;
    // The fourth word only proves that the line holds too many; whatever follows it is not looked
    // at.
    while (words.count < words.word.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        words.word[words.count++] = line.substr(start, i - start);
    }
    return words;
}

std::optional<uint32_t> parseNumber(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    // A lone "+" ends here, as no digits are left.
    if (word.empty()) return std::nullopt;
    uint32_t value = 0;
    for (const char ch : word) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Capping at each digit keeps the product within 32 bits: at most 1000000 * 10 + 9. So
        // 4294967297 reads as 1000000 instead of wrapping to 1, and the range checks refuse it.
        value = std::min(TooLarge, value * 10 + static_cast<uint32_t>(ch - '0'));
    }
    return value;
}

// The text with the word of the file, made safe, and a number.
std::string withWord(std::string_view text, std::string_view word, uint32_t number = 0) {
    return fillText(text, {safeText(word), std::to_string(number)});
}

// Why a word is no number, naming the look-alikes of a blank that editors leave.
std::string notANumber(std::string_view word) {
    if (word.find(ByteOrderMark) != std::string_view::npos) return std::string(ByteOrderMarkInside);
    if (word.find(NoBreakSpace) != std::string_view::npos) return std::string(NoBreakSpaceBetween);
    return withWord(NotANumber, word);
}

// The length of the line at the front of text, and of its end: LF, CR LF, or
// a lone CR, as old files have.
struct LineLength {
    std::size_t text = 0;
    std::size_t end = 0;
};

LineLength lineLength(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return {text.size(), 0};
    // CR LF must count as one end, or the line numbers in errors would run ahead. A CR that is the
    // last character of the text is a lone one.
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {end, crLf ? 2u : 1u};
}

class Reader {
public:
    explicit Reader(const std::string& name) : name_(name) {}

    std::optional<FileError> readLine(std::string_view line) {
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const Words words = splitWords(line);
        if (words.count == 0) return std::nullopt;
        std::array<uint32_t, 4> numbers{};
        for (std::size_t i = 0; i < words.count; ++i) {
            const auto number = parseNumber(words.word[i]);
            // Words are parsed before they are counted, so "1 x" is reported for the x, not for
            // having two numbers.
            if (!number) return fault(notANumber(words.word[i]));
            numbers[i] = *number;
        }
        if (words.count == 1) return startGraph(words.word[0], numbers[0]);
        if (words.count == 3) return addEdge(words, numbers);
        return fault(std::string(words.count == 2 ? TwoNumbers : MoreThanThreeNumbers));
    }

    void nextLine() { ++line_; }
    GraphFile& graphs() { return graphs_; }

private:
    std::optional<FileError> startGraph(std::string_view word, uint32_t count) {
        // The range is checked before the cast to a byte, which would turn 257 into 1.
        if (count < 1 || count > MaxVertices) return fault(withWord(VertexCountOutOfRange, word, MaxVertices));
        graphs_.addGraph(static_cast<uint8_t>(count));
        vertexCount_ = static_cast<uint8_t>(count);
        edgeCount_ = 0;
        return std::nullopt;
    }

    std::optional<FileError> addEdge(const Words& words, const std::array<uint32_t, 4>& numbers) {
        if (vertexCount_ == 0) return fault(std::string(EdgeBeforeCount));
        for (std::size_t i = 0; i < 2; ++i) {
            if (numbers[i] < 1 || numbers[i] > vertexCount_)
                return fault(withWord(VertexOutOfRange, words.word[i], vertexCount_));
        }
        if (numbers[0] == numbers[1]) return fault(fillText(LoopEdge, {std::to_string(numbers[0])}));
        if (numbers[2] > UINT16_MAX) return fault(withWord(WeightOutOfRange, words.word[2]));
        if (edgeCount_ == MaxFileEdges) return fault(fillText(TooManyEdges, {std::to_string(MaxFileEdges)}));
        const auto u = static_cast<uint8_t>(numbers[0]);
        const auto v = static_cast<uint8_t>(numbers[1]);
        // The ends are put in order here: "5 2 7" is stored as 2, 5, 7. A pair given twice is
        // stored twice and counts twice towards the limit.
        graphs_.addEdge({std::min(u, v), std::max(u, v), static_cast<uint16_t>(numbers[2])});
        ++edgeCount_;
        return std::nullopt;
    }

    FileError fault(std::string reason) const { return {name_, std::move(reason), line_}; }

    // A reference, so the name must outlive the reader.
    const std::string& name_;
    uint32_t line_ = 1;
    GraphFile graphs_;
    uint8_t vertexCount_ = 0;  // of the graph last started; 0 before the first
    uint16_t edgeCount_ = 0;
};

}  // namespace

// Graphs of 2, 0 and 3 edges have the ends 2, 2, 5, so index 2 copies edges_[2] to edges_[4]. The
// index must be below size().
FileGraph GraphFile::graph(std::size_t index) const {
    const uint32_t first = index == 0 ? 0 : edgeEnds_[index - 1];
    return {vertexCounts_[index], {edges_.begin() + first, edges_.begin() + edgeEnds_[index]}};
}

void GraphFile::addGraph(uint8_t vertexCount) {
    vertexCounts_.push_back(vertexCount);
    edgeEnds_.push_back(static_cast<uint32_t>(edges_.size()));
}

void GraphFile::addEdge(TypedEdge edge) {
    edges_.push_back(edge);
    // The last graph's end moves with the list, so a graph must have been started: back() needs an
    // element.
    ++edgeEnds_.back();
}

void GraphFile::add(const FileGraph& graph) {
    addGraph(graph.vertexCount);
    for (const TypedEdge edge : graph.edges) addEdge(edge);
}

FileResult<GraphFile> readGraphFile(std::string_view text, const std::string& name) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    Reader reader(name);
    while (!text.empty()) {
        const LineLength length = lineLength(text);
        if (auto error = reader.readLine(text.substr(0, length.text))) return *std::move(error);
        // The line's end goes too, so each round takes at least one character and the loop
        // finishes.
        text.remove_prefix(length.text + length.end);
        reader.nextLine();
    }
    if (reader.graphs().size() == 0) return FileError{name, std::string(NoGraphInFile)};
    // graphs() returns a reference, so without the move the whole list would be copied.
    return std::move(reader.graphs());
}

Graph graphOf(const FileGraph& graph) {
    GraphBuilder builder(graph.vertexCount);
    for (const TypedEdge edge : graph.edges) builder.add(edge);
    return builder.build();
}

}  // namespace ostov
