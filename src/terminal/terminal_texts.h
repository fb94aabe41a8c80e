#pragma once

#include <string_view>

namespace ostov::terminal {

// The terminal's texts: what it was doing when a system call failed (told
// before the reason at the end of a run), and the notice in place of a
// picture.
inline constexpr std::string_view WritingToTerminal = "запись в терминал";
inline constexpr std::string_view WritingToStandardOutput = "запись в стандартный вывод";
inline constexpr std::string_view ReadingKeyboard = "чтение клавиатуры";
inline constexpr std::string_view ReadingSignalPipe = "чтение канала сигналов";

// A window too small for any picture: %1 x %2 is its size in cells.
inline constexpr std::string_view PictureTooSmall = "Увеличьте окно терминала: рисунку мало места (сейчас %1 x %2)";

}  // namespace ostov::terminal
