#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ansi/screen_row.h"
#include "ansi/terminal_answers.h"
#include "ansi/terminal_capabilities.h"
#include "ansi/terminal_colours.h"
#include "ansi/terminal_size.h"
#include "console/program_stop.h"
#include "console/screen.h"
#include "graphics/drawing.h"
#include "images/picture_mode.h"

namespace ostov::terminal {

// The image part of the terminal's screen: the way pictures are shown
// (decided once), the drawing up now, and the bytes that show it over the
// area the terminal gives it and that take it off again. It writes nothing
// itself.
class ImageScreen {
public:
    ImageScreen(ansi::ColourMode colours, ansi::TerminalCapabilities capabilities,
                images::PictureEnvironment environment, std::optional<images::PictureMode> chosen);

    // Whether the choice waits for the terminal's device attributes.
    bool needsDeviceAttributes() const;
    images::PictureMode decide(const images::PictureAnswers& answers);

    bool showing() const { return drawing_ != nullptr; }
    // From now on the frames are this drawing, until close.
    void show(const graphics::Drawing& drawing);
    // The text frame presented meanwhile: a question's picture shows its
    // last row under itself, on the window's last row, with the cursor
    // there when it is on that row.
    void keepText(const Screen& screen, ScreenPosition cursor);
    // What brings the terminal to show the picture; nothing when it does. The
    // answers are the terminal's to the cell-size and sixel-geometry queries.
    // check is asked while the picture's bytes are made; where it throws, the
    // terminal still shows what it showed.
    std::string bytes(const ansi::TerminalSize& size, std::optional<ansi::TerminalReport> cellSize,
                      std::optional<ansi::TerminalReport> sixelGeometry = std::nullopt, const StopCheck& check = {});
    // What takes the picture off and gives the text screen back its cursor.
    std::string close();
    // The terminal's content has gone or moved: the next bytes draw it whole.
    void lost() { shownRevision_.reset(); }
    // What takes the picture off on a way out; nothing when none is up.
    std::string removal() const;

private:
    // What brings the window's last row to the question's row; nothing when it shows it.
    std::string questionBytes(const ansi::TerminalSize& size);

    ansi::ColourMode colours_;
    ansi::TerminalCapabilities capabilities_;
    images::PictureEnvironment environment_;
    std::optional<images::PictureMode> mode_;
    const graphics::Drawing* drawing_ = nullptr;
    std::optional<uint32_t> shownRevision_;         // of the drawing the terminal shows now
    ansi::ScreenRow question_;                      // the text screen's last row as it stands
    std::optional<ansi::ScreenRow> shownQuestion_;  // under the picture the terminal shows now
};

}  // namespace ostov::terminal
