#include "web/page_terminal.h"

#include <chrono>

#include "ansi/escape_sequences.h"
#include "images/indexed_image.h"
#include "web/page_calls.h"

namespace ostov::web {
namespace {

// xterm.js erases in the current background, knows ECH and scroll regions,
// and takes 24-bit colours, which show the VGA palette exactly.
constexpr ansi::TerminalCapabilities PageCapabilities{
    .backgroundColourErase = true, .eraseCharacters = true, .scrollRegion = true};

// Below this a picture could not be made out; the room stays black.
constexpr images::PixelSize SmallestPicture{64, 48};

}  // namespace

PageTerminal::PageTerminal() : renderer_(ansi::ColourMode::TrueColour, PageCapabilities) {
    page::write(ansi::sequence::ResetClearHome);
}

void PageTerminal::present(const Screen& screen, ScreenPosition cursor) {
    // While a picture is up the text waits under it, as on a terminal.
    if (drawing_ != nullptr) {
        kept_ = Frame{screen, cursor};
        return;
    }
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
    page::hidePicture();
    // The terminal under the canvas still shows what it showed: only the
    // frames kept meanwhile go to it.
    if (kept_) page::write(renderer_.render(kept_->screen, kept_->cursor));
    kept_.reset();
}

void PageTerminal::drawPicture() {
    if (drawing_ == nullptr) return;
    const page::DeviceSize room = page::pictureRoom();
    const images::PixelSize size{room.width, room.height};
    if (drawnRevision_ == drawing_->revision && drawnRoom_ == size) return;
    drawnRevision_ = drawing_->revision;
    drawnRoom_ = size;
    const images::PictureArea area =
        images::pixelArea({ScreenWidth, ScreenHeight, room.width, room.height}, std::nullopt);
    if (area.width < SmallestPicture.width || area.height < SmallestPicture.height) {
        page::showPicture({});
        return;
    }
    page::showPicture(images::replayedImage(*drawing_, area.width, area.height));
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
