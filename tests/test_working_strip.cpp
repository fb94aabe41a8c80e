#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/utf8.h"
#include "graphics/drawing.h"
#include "images/working_strip.h"

namespace ostov::images {
namespace {

using graphics::WorkingData;
using Mark = WorkingData::Mark;

std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t ch : text) {
        char bytes[4];
        out.append(bytes, putUtf8(ch, bytes));
    }
    return out;
}

// count edges {1,2}..., weights 1, 2, ...; the edge at `chosen` chosen, those before it taken.
WorkingData edges(uint16_t count, uint16_t chosen) {
    WorkingData working;
    working.headingLength = 3;
    working.heading = {'H', 'e', 'a'};
    working.edgeCount = count;
    for (uint16_t i = 0; i < count; ++i) {
        const Mark mark = i == chosen ? Mark::Chosen : i < chosen ? Mark::Taken : Mark::ToCome;
        working.edges[i] = {.from = static_cast<uint8_t>(i % 60 + 1),
                            .to = static_cast<uint8_t>(i % 59 + 2),
                            .weight = static_cast<uint16_t>(i + 1),
                            .mark = mark,
                            .colour = 4};
    }
    return working;
}

// The heading, then as many edges as fit; where not all do, «…» in place of
// those left out, and the chosen one a third of the way down.
TEST(WorkingStrip, ShowsAsManyAsFitAroundTheChosenOne) {
    const struct {
        const char* name;
        uint16_t count, chosen, rows;
        std::vector<std::string> weights;  // each row's last word: the heading, a weight or «…»
    } cases[] = {
        {"all fit", 3, 1, 10, {"Hea", "1", "2", "3"}},
        {"all fit exactly", 4, 0, 5, {"Hea", "1", "2", "3", "4"}},
        {"the chosen among the first: «…» after", 20, 2, 6, {"Hea", "1", "2", "3", "4", "…"}},
        {"the chosen further down: «…» before and after", 20, 10, 8, {"Hea", "…", "10", "11", "12", "13", "14", "…"}},
        {"the chosen near the end: «…» before only", 20, 18, 8, {"Hea", "…", "15", "16", "17", "18", "19", "20"}},
        {"one row: the heading", 5, 0, 1, {"Hea"}},
        {"two rows: «…»", 5, 0, 2, {"Hea", "…"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WorkingRow> rows = workingRows(edges(c.count, c.chosen), WorkingStripWidth, c.rows);
        std::vector<std::string> last;
        for (const WorkingRow& row : rows) {
            const std::string text = utf8(row.text);
            EXPECT_LE(row.text.size(), WorkingStripWidth) << text;
            last.push_back(text.substr(text.find_last_of(' ') + 1));
        }
        EXPECT_EQ(last, c.weights);
    }
}

// A row: its mark, its pair, its weight at the right of 16 columns, in the colour of its line.
TEST(WorkingStrip, EachRowIsAMarkAPairAndAWeight) {
    WorkingData working;
    working.headingLength = 1;
    working.heading = {'X'};
    working.edgeCount = 5;
    working.edges[0] = {.from = 59, .to = 60, .weight = 65535, .mark = Mark::Chosen, .colour = 14};
    working.edges[1] = {.from = 1, .to = 2, .weight = 3, .mark = Mark::Taken, .colour = 4};
    working.edges[2] = {.from = 2, .to = 3, .weight = 4, .mark = Mark::ClosesCycle, .colour = 1};
    working.edges[3] = {.from = 3, .to = 4, .weight = 50, .mark = Mark::ToCome, .colour = 8};
    working.edges[4] = {.from = 4, .to = 5, .weight = 6, .mark = Mark::Offered, .colour = 1};
    const std::vector<WorkingRow> rows = workingRows(working, WorkingStripWidth, 10);
    std::vector<std::string> texts;
    for (const WorkingRow& row : rows) texts.push_back(utf8(row.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"X", "► {59,60}  65535", "+ {1,2}        3", "× {2,3}        4",
                                               "· {3,4}       50", "  {4,5}        6"}));
    EXPECT_EQ(rows[1].colour, 14);
    EXPECT_EQ(rows[3].colour, 1);
    EXPECT_TRUE(workingRows(WorkingData{}, WorkingStripWidth, 10).empty()) << "no working data, no rows";
}

}  // namespace
}  // namespace ostov::images
