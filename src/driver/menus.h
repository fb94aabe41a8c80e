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

inline constexpr TextBox StartMenu = {24, 19, 56, 23, 0, 14, {
    " ┌───────────┐    ┌────────────┐",
    " │ESC - Выход│    │ENTER - Вход│",
    " └───────────┘    └────────────┘",
}};

inline constexpr TextBox ContinueMenu = {21, 8, 59, 12, 0, 15, {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Продолжить│",
    " └───────────┘    └──────────────────┘",
}};

}  // namespace ostov
