/*
 * Draws the title box and the two-button menus on the console. The constants give the base
 * geometry; the width that the current words need is worked out at each call and the window fitted
 * to it before drawing, so texts of another length need no new constants.
 */
#include "driver/menus.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/text_box.h"
#include "console/utf8.h"
#include "driver/driver_texts.h"

namespace ostov {
namespace {

constexpr TextWindow TitleWindow = {16, 8, 63, 13, Colour::Black, Colour::LightGrey};
constexpr Frame TitleFrame = {Rules::Double, 1, 44};
constexpr std::array<uint8_t, 2> TitleIndents = {5, 7};
// The menus' backgrounds keep three bits: brown and light grey on the screen.
constexpr TextWindow StartMenuWindow = {24, 19, 56, 23, Colour::Black, Colour::Yellow};
constexpr TextWindow ContinueMenuWindow = {21, 8, 59, 12, Colour::Black, Colour::White};

// Both menus share the exit button as the first one and differ only in their window and second
// button.
void drawMenu(Console& console, const TextWindow& window, std::string_view enter) {
    const std::array<std::string_view, 2> buttons = {MenuExitButton, enter};
    drawButtons(console, fittedWindow(window, buttonsColumns(buttons)), buttons);
}

}  // namespace

void drawTitle(Console& console) {
    const std::array<std::string_view, 2> lines = {TitleFirstLine, TitleSecondLine};
    Frame frame = TitleFrame;
    // Width is counted in UTF-8 characters, not bytes, and the longer line decides. It must be
    // settled before the rows are made, since they are centred within it.
    frame.width =
        fittedWidth(TitleFrame.width, std::max(utf8Length(lines[0]), utf8Length(lines[1])) + 2 * WordsPadding);
    const std::array<BoxRow, 2> rows = {centredRow(frame.width, {TitleIndents[0], lines[0]}),
                                        centredRow(frame.width, {TitleIndents[1], lines[1]})};
    drawTextBox(console, fittedWindow(TitleWindow, framedColumns(frame)), {frame, rows});
}

void drawStartMenu(Console& console) { drawMenu(console, StartMenuWindow, StartButton); }

void drawContinueMenu(Console& console) { drawMenu(console, ContinueMenuWindow, ContinueButton); }

}  // namespace ostov
