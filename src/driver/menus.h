#pragma once

#include <array>
#include <string_view>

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

inline constexpr TextBox TitleBox = {16, 8, 63, 13, 0, 7, TitleLines};
inline constexpr TextBox StartMenu = {24, 19, 56, 23, 0, 14, StartMenuLines};
inline constexpr TextBox ContinueMenu = {21, 8, 59, 12, 0, 15, ContinueMenuLines};

}  // namespace ostov
