#pragma once

#include "console/text.h"

namespace ostov::terminal {

// The terminal's texts: what it was doing when a system call failed (told
// before the reason at the end of a run), and the notice in place of a
// picture.
inline constexpr Text WritingToTerminal = "запись в терминал";
inline constexpr Text WritingToStandardOutput = "запись в стандартный вывод";
inline constexpr Text ReadingKeyboard = "чтение клавиатуры";
inline constexpr Text ReadingSignalPipe = "чтение канала сигналов";

// A window too small for any picture: %1 x %2 is its size in cells.
inline constexpr Text PictureTooSmall = "Увеличьте окно терминала: рисунку мало места (сейчас %1 x %2)";

}  // namespace ostov::terminal
