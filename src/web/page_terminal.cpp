#include "web/page_terminal.h"

#include <chrono>
#include <string>

#include "ansi/escape_sequences.h"
#include "images/indexed_image.h"
#include "images/working_strip.h"
#include "web/page_calls.h"

namespace ostov::web {
namespace {

// xterm.js erases in the current background, knows ECH and scroll regions,
// and takes 24-bit colours, which show the VGA palette exactly.
constexpr ansi::TerminalCapabilities PageCapabilities{
    .backgroundColourErase = true, .eraseCharacters = true, .scrollRegion = true};
constexpr ansi::ColourMode PageColours = ansi::ColourMode::TrueColour;

// Below this a picture could not be made out; the room stays black.
constexpr images::PixelSize SmallestPicture{64, 48};

// The area with the columns the picture covers on the page: its cells are
// fractions of device pixels, which pixelArea's whole-pixel cell rounds down,
// so that it counts more columns than the picture takes.
images::PictureArea onPageCells(images::PictureArea area, images::PixelSize room) {
    if (room.width > 0) {
        area.columns = static_cast<uint16_t>((uint32_t{area.width} * ScreenWidth + room.width - 1) / room.width);
    }
    return area;
}

}  // namespace

PageTerminal::PageTerminal() : renderer_(PageColours, PageCapabilities) { page::write(ansi::sequence::ResetClearHome); }

void PageTerminal::present(const Screen& screen, ScreenPosition cursor) {
    last_ = Frame{screen, cursor};
    // While a picture is up the text waits under it, as on a terminal; only
    // a question's row shows, at the key wait.
    if (drawing_ != nullptr) return;
    page::write(renderer_.render(screen, cursor));
}

void PageTerminal::ringBell() { page::ringBell(); }

void PageTerminal::show(const graphics::Drawing& drawing) {
    drawing_ = &drawing;
    drawnRevision_.reset();
}

void PageTerminal::close() {
    if (drawing_ == nullptr) return;
    drawing_ = nullptr;
    drawnRevision_.reset();
    shownQuestion_.reset();
    page::hidePicture();
    // The cells were cleared for the picture: the last frame goes whole.
    renderer_.invalidate();
    std::string out{ansi::sequence::ShowCursor};
    if (last_) out += renderer_.render(last_->screen, last_->cursor);
    page::write(out);
}

void PageTerminal::drawPicture() {
    if (drawing_ == nullptr) return;
    const page::DeviceSize room = page::pictureRoom();
    const images::PixelSize size{room.width, room.height};
    if (drawnRevision_ != drawing_->revision || drawnRoom_ != size) {
        drawnRevision_ = drawing_->revision;
        drawnRoom_ = size;
        shownQuestion_.reset();
        // The cells go black under the canvas, which is clear outside the picture.
        std::string cells{ansi::sequence::ResetClearHome};
        cells += ansi::sequence::HideCursor;
        renderer_.invalidate();
        const images::PictureArea area =
            images::pixelArea({ScreenWidth, ScreenHeight, room.width, room.height}, std::nullopt);
        if (area.width < SmallestPicture.width || area.height < SmallestPicture.height) {
            page::write(cells);
            page::showPicture({});
        } else {
            cells += images::workingStripBytes(drawing_->working, onPageCells(area, size), PageColours);
            page::write(cells);
            page::showPicture(images::replayedImage(*drawing_, area.width, area.height));
        }
    }
    if (!drawing_->question || !last_) return;
    // The question, the answer typed and the cursor where it goes.
    const ansi::ScreenRow question = ansi::ScreenRow::of(last_->screen, ScreenHeight, last_->cursor);
    if (question == shownQuestion_) return;
    page::write(ansi::screenRowBytes(question, ScreenHeight, ScreenWidth, PageColours));
    shownQuestion_ = question;
}

void PageTerminal::readInput() {
    inputNext_ = 0;
    inputLength_ = page::takeInput(input_);
}

KeyEvent PageTerminal::nextKey() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        while (inputNext_ < inputLength_) {
            if (const auto key = decoder_.feed(input_[inputNext_++])) return *key;
        }
        drawPicture();
        std::optional<uint32_t> left;
        if (const auto undecided = decoder_.timeUntilDecided()) {
            left = static_cast<uint32_t>(std::chrono::ceil<std::chrono::milliseconds>(*undecided).count());
        }
        const auto start = Clock::now();
        const page::Wake wake = page::wait(left);
        if (const auto key = decoder_.elapse(Clock::now() - start)) return *key;
        if (wake == page::Wake::Input) readInput();
    }
}

}  // namespace ostov::web
