/*
 * Builds the byte strings that put a drawing on the terminal, refresh the question row under it
 * and take it off again. shownRevision_ and shownQuestion_ record what the bytes returned so far
 * leave on the screen; bytes compares them with the drawing and question_ and makes only what
 * differs. The mode must be settled, by the constructor or decide, before bytes, close or removal
 * runs with a drawing up, since they dereference mode_.
 */
#include "terminal/image_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ansi/escape_sequences.h"
#include "console/text_pattern.h"
#include "images/picture_area.h"
#include "images/view_bytes.h"
#include "terminal/terminal_texts.h"

namespace ostov::terminal {
namespace {

// The smallest area a picture is drawn in; below it the window is too
// small for anything to be made out, and some encoders refuse it (PNG an
// empty image).
constexpr images::PixelSize SmallestPicture{64, 48};
constexpr uint16_t SmallestSymbolsColumns = 16, SmallestSymbolsRows = 6;

// Symbols are measured in character cells, the other modes in pixels. One short side is enough: 64
// by 47 pixels is too small, 64 by 48 is not.
bool tooSmall(const images::PictureArea& area, images::PictureMode mode) {
    if (mode == images::PictureMode::Symbols) {
        return area.columns < SmallestSymbolsColumns || area.rows < SmallestSymbolsRows;
    }
    return area.width < SmallestPicture.width || area.height < SmallestPicture.height;
}

std::string tooSmallNotice(const ansi::TerminalSize& size) {
    return fillText(PictureTooSmall, {std::to_string(size.columns), std::to_string(size.rows)});
}

std::string clearAfter(std::string out) {
    out += ansi::sequence::ResetClearHome;
    return out;
}

}  // namespace

ImageScreen::ImageScreen(ansi::ColourMode colours, ansi::TerminalCapabilities capabilities,
                         images::PictureEnvironment environment, std::optional<images::PictureMode> chosen)
    : colours_(colours), capabilities_(capabilities), environment_(std::move(environment)), mode_(chosen) {}

bool ImageScreen::needsDeviceAttributes() const { return !mode_ && images::shouldQuery(environment_); }

// The first choice sticks: once mode_ is set, by the constructor or here, later answers are
// ignored.
images::PictureMode ImageScreen::decide(const images::PictureAnswers& answers) {
    if (!mode_) mode_ = images::choosePictureMode(environment_, answers);
    return *mode_;
}

void ImageScreen::show(const graphics::Drawing& drawing) {
    // Only the address is kept, so the drawing must stay alive until close or the next show. The
    // revision is forgotten because another drawing may carry the same number.
    drawing_ = &drawing;
    shownRevision_.reset();
}

void ImageScreen::keepText(const Screen& screen, ScreenPosition cursor) {
    question_ = ansi::ScreenRow::of(screen, ScreenHeight, cursor);
}

std::string ImageScreen::questionBytes(const ansi::TerminalSize& size) {
    // An empty shownQuestion_ equals no row, so after a reset the row is sent even if its text is
    // unchanged.
    if (!drawing_->question || shownQuestion_ == question_) return {};
    shownQuestion_ = question_;
    return ansi::screenRowBytes(question_, size.rows, size.columns, colours_);
}

std::string ImageScreen::bytes(const ansi::TerminalSize& size, std::optional<ansi::TerminalReport> cellSize,
                               std::optional<ansi::TerminalReport> sixelGeometry, const StopCheck& check) {
    if (drawing_ == nullptr) return {};
    if (shownRevision_ == drawing_->revision) return questionBytes(size);
    // The clear below wipes the question's row as well, so it has to be sent again.
    shownQuestion_.reset();
    std::string out;
    if (shownRevision_) out += images::viewRemovalBytes(*mode_);
    out += ansi::sequence::ResetAttributes;
    out += ansi::sequence::ClearScreen;
    out += ansi::sequence::HideCursor;
    out += ansi::sequence::CursorHome;
    images::PictureWindow window{.size = size};
    if (cellSize) window.answeredCell = images::PixelSize{cellSize->cellWidth, cellSize->cellHeight};
    if (sixelGeometry) window.sixelLimit = {sixelGeometry->sixelWidth, sixelGeometry->sixelHeight};
    const images::PictureArea area = images::viewArea(*mode_, window, images::symbolsTextRows(*drawing_));
    // The picture comes back with the next size that holds it.
    if (tooSmall(area, *mode_)) {
        // The notice counts as shown, or it would be sent again on each call. The size is not
        // compared, so after a resize lost must be called before the picture can return.
        shownRevision_ = drawing_->revision;
        return out + tooSmallNotice(size) + questionBytes(size);
    }
    out += images::viewBytes(*drawing_, *mode_, area, colours_, environment_, capabilities_, check);
    // Set only once viewBytes has returned: if check throws, out is dropped and the next call
    // tries again.
    shownRevision_ = drawing_->revision;
    // Terminals differ on where an image leaves the cursor.
    ansi::sequence::appendCursorTo(out, 1, std::min<uint16_t>(area.rows + 1, size.rows));
    return out + questionBytes(size);
}

std::string ImageScreen::close() {
    if (drawing_ == nullptr) return {};
    // Must run before drawing_ is cleared, as removal returns nothing without a drawing.
    std::string out = removal();
    out += ansi::sequence::ShowCursor;
    drawing_ = nullptr;
    shownRevision_.reset();
    return out;
}

std::string ImageScreen::removal() const {
    if (drawing_ == nullptr) return {};
    return clearAfter(images::viewRemovalBytes(*mode_));
}

}  // namespace ostov::terminal
