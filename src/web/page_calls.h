#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "images/indexed_image.h"

namespace ostov::web::page {

// The page's side of the program: the calls into its JavaScript (page.js),
// each a thin wrapper, so that only page_calls.cpp knows emscripten.

// The terminal on the page: bytes for it to show (UTF-8 and escape
// sequences), and its bell.
void write(std::string_view bytes);
void ringBell();

// What ends a wait on the page.
enum class Wake : uint8_t { TimeUp, Input, Resized };

// Suspends the program (Asyncify) until keys are typed, the picture's room
// changes size, or the time is up (nothing: no limit). Keys typed before it
// end it at once.
Wake wait(std::optional<uint32_t> milliseconds);
// The bytes of the keys typed since the last take, at most buffer's size.
std::size_t takeInput(std::span<uint8_t> buffer);

// The picture's room, the terminal's screen, in device pixels.
struct DeviceSize {
    uint16_t width = 0;
    uint16_t height = 0;
};
DeviceSize pictureRoom();
// The picture over the terminal: the room black, the image at its top-left
// corner (none: the room black alone).
void showPicture(const images::IndexedImage& image);
void hidePicture();

// A picture for the page's downloads: its file name without the extension,
// its SVG file, and its 640 x 480 image, which the page makes a PNG of.
void keepPicture(std::string_view name, std::string_view svg, const images::IndexedImage& image);

// The saved report as the page keeps it across reloads; nothing when the
// page's storage cannot be read.
std::optional<std::string> storedReport();
// Whether a record could be added at its end; the page adds it whole, one
// tab at a time.
enum class Stored : uint8_t { Yes, Full, Unavailable };
Stored appendToReport(std::string_view record);

// The graph file opened on the page for this run: its name and its bytes.
struct OpenedFile {
    std::string name;
    std::string text;
};
std::optional<OpenedFile> openedGraphFile();

// The browser's language, as it tells it ("en-US"); empty when it tells none.
std::string browserLanguage();

// The page's own words in the language chosen, as lines "name=text", for the
// page to put in its buttons, hints and messages.
void showTexts(std::string_view lines);

// The run is over with this exit code; what it told is on the page already.
void ended(int code);

}  // namespace ostov::web::page
