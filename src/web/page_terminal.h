#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ansi/key_decoder.h"
#include "ansi/screen_renderer.h"
#include "ansi/screen_row.h"
#include "console/device.h"
#include "graphics/display.h"
#include "images/picture_area.h"

namespace ostov::web {

// The terminal on the page as the text screen, the keyboard and the picture
// display: frames go to it as the same bytes a terminal gets, its keys come
// back through the same decoder, and a picture is replayed on a canvas over
// it at the canvas's size in device pixels, with the terminal's area rule
// (the largest 4k x 3k above the last row, the rest black). The canvas is
// clear outside the picture, over the terminal's cells, which hold what the
// terminal writes beside a picture: a step's working data, a question's row.
// The page keeps the last screen standing when the run ends.
class PageTerminal final : public Device, public graphics::Display {
public:
    PageTerminal();

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;
    void ringBell() override;

    bool open() override { return true; }
    void show(const graphics::Drawing& drawing) override;
    void close() override;
    bool showsQuestions() const override { return true; }

private:
    struct Frame {
        Screen screen;
        ScreenPosition cursor;
    };

    // The picture up now drawn, when it is not yet at this revision and
    // size, and a question's row under it as the last frame has it.
    void drawPicture();
    void readInput();

    ansi::ScreenRenderer renderer_;
    ansi::KeyDecoder decoder_;
    std::array<uint8_t, 4096> input_{};
    std::size_t inputNext_ = 0;
    std::size_t inputLength_ = 0;
    const graphics::Drawing* drawing_ = nullptr;
    std::optional<uint32_t> drawnRevision_;
    images::PixelSize drawnRoom_;
    std::optional<Frame> last_;                     // presented last, shown again when the picture goes
    std::optional<ansi::ScreenRow> shownQuestion_;  // under the picture now
};

}  // namespace ostov::web
