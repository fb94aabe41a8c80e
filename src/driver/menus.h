#pragma once

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "console/text_box.h"
#include "driver/driver_texts.h"

namespace ostov {

inline constexpr std::array<BoxRow, 2> TitleRows = {{{5, TitleFirstLine}, {7, TitleSecondLine}}};
inline constexpr FramedBox TitleBox = {{Rules::Double, 1, 44}, TitleRows};
inline constexpr TextWindow TitleWindow = {16, 8, 63, 13, Colour::Black, Colour::LightGrey};

inline constexpr std::array<std::string_view, 2> StartButtons = {MenuExitButton, StartButton};
inline constexpr std::array<std::string_view, 2> ContinueButtons = {MenuExitButton, ContinueButton};
// The menus' backgrounds keep three bits: brown and light grey on the screen.
inline constexpr TextWindow StartMenuWindow = {24, 19, 56, 23, Colour::Black, Colour::Yellow};
inline constexpr TextWindow ContinueMenuWindow = {21, 8, 59, 12, Colour::Black, Colour::White};

inline void drawTitle(Console& console) { drawTextBox(console, TitleWindow, TitleBox); }
inline void drawStartMenu(Console& console) { drawButtons(console, StartMenuWindow, StartButtons); }
inline void drawContinueMenu(Console& console) { drawButtons(console, ContinueMenuWindow, ContinueButtons); }

}  // namespace ostov
