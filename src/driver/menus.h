/*
 * Holds the fixed texts of the title and the two menus, and the boxes that place and colour them.
 * Each box takes its lines from the array above it, so a change to a text's width or number of
 * lines usually means new corners too. Widths are counted in characters, not in the bytes of the
 * UTF-8 text.
 */
#pragma once

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/text_box.h"

namespace ostov {

inline constexpr std::array<std::string_view, 4> TitleLines = {
    " ╔════════════════════════════════════════════╗",
    " ║     Поиск минимального оставного дерева    ║",
    " ║       в нагруженном связанном графе        ║",
    " ╚════════════════════════════════════════════╝",
};

inline constexpr std::array<std::string_view, 3> StartMenuLines = {
    " ┌───────────┐    ┌────────────┐",
    " │ESC - Выход│    │ENTER - Вход│",
    " └───────────┘    └────────────┘",
};

inline constexpr std::array<std::string_view, 3> ContinueMenuLines = {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Продолжить│",
    " └───────────┘    └──────────────────┘",
};

// Counting both corners, the box is 48 columns by 6 rows around lines of 47 characters by 4. Both
// menus keep the same margins: one column and two rows more than their text.
inline constexpr TextBox TitleBox = {.x1 = 16,
                                     .y1 = 8,
                                     .x2 = 63,
                                     .y2 = 13,
                                     .textColor = Colour::Black,
                                     .background = Colour::LightGrey,
                                     .lines = TitleLines};
// The menus' backgrounds keep three bits: brown and light grey on the screen.
inline constexpr TextBox StartMenu = {.x1 = 24,
                                      .y1 = 19,
                                      .x2 = 56,
                                      .y2 = 23,
                                      .textColor = Colour::Black,
                                      .background = Colour::Yellow,
                                      .lines = StartMenuLines};
// Lies wholly within the title box's area, unlike the start menu, which begins six rows below it.
inline constexpr TextBox ContinueMenu = {.x1 = 21,
                                         .y1 = 8,
                                         .x2 = 59,
                                         .y2 = 12,
                                         .textColor = Colour::Black,
                                         .background = Colour::White,
                                         .lines = ContinueMenuLines};

}  // namespace ostov
