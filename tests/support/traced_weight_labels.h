#pragma once

#include <string_view>

// The weights on the picture of the traced graph (vertices at (626,239), (166,429) and (166,49); {1,2}
// weighs 5, {1,3} 7, {2,3} 4), as the saved PNG shows them. Each is a
// 16 x 13 region from its top-left corner, as rows of palette digits: '.' the background, 4 red.
namespace ostov::traced_labels {

// From (388, 327), the middle of the line {1,2}: a box of the background with the line stopping at it.
inline constexpr std::string_view FiveOnLineOneTwo =
    "................\n"
    "................\n"
    "................\n"
    "................\n"
    "......44444....4\n"
    "......4......44.\n"
    "......4444......\n"
    "..........4.....\n"
    "..........4.....\n"
    "..4...4...4.....\n"
    "44.....444......\n"
    "................\n"
    "................\n";

// From (158, 232), the middle of the upright line {2,3}.
inline constexpr std::string_view FourOnLineTwoThree =
    "........4.......\n"
    "........4.......\n"
    "................\n"
    "................\n"
    ".........4......\n"
    "........44......\n"
    ".......4.4......\n"
    "......4..4......\n"
    "......44444.....\n"
    ".........4......\n"
    ".........4......\n"
    "................\n"
    "........4.......\n";

// From (388, 137), the middle of the line {1,3}.
inline constexpr std::string_view SevenOnLineOneThree =
    "................\n"
    "................\n"
    "................\n"
    "................\n"
    "44....44444.....\n"
    "..4.......4.....\n"
    ".........4......\n"
    "........4.......\n"
    ".......4........\n"
    ".......4.....44.\n"
    ".......4.......4\n"
    "................\n"
    "................\n";

// The tree's picture over its graph (--overlay): from (388, 327), the five on the tree's line {1,2},
// twice as wide.
inline constexpr std::string_view FiveOnTheTreesLineOneTwo =
    "................\n"
    "................\n"
    "................\n"
    "................\n"
    "......44444....4\n"
    "......4......444\n"
    "......4444...44.\n"
    "..........4.....\n"
    "..........4.....\n"
    "..4...4...4.....\n"
    "444....444......\n"
    "44..............\n"
    "................\n";

// From (388, 137), the seven on the line {1,3} that the tree left out, dark grey (8) and dashed: a gap
// where the line would meet the box at the left, a dash's end at the right.
inline constexpr std::string_view SevenOnTheLeftOutLineOneThree =
    "................\n"
    "................\n"
    "................\n"
    "................\n"
    "......88888.....\n"
    "..8.......8.....\n"
    ".........8......\n"
    "........8.......\n"
    ".......8........\n"
    ".......8.....8..\n"
    ".......8........\n"
    "................\n"
    "................\n";

}  // namespace ostov::traced_labels
