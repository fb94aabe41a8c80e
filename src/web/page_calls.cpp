/*
 * Carries calls between the C++ program and the page's JavaScript: the upper half holds the
 * JavaScript bodies, the lower half wraps them in C++ types. Pointers go over as plain numbers,
 * which the bodies use as offsets into HEAPU8; answers come back as integers, which the wrappers
 * turn into enums, sizes and optionals. Strings of the page come back in an allocated block that
 * pageBytes copies and frees. Waiting and adding to the report suspend the program until the
 * page's promise settles.
 */
#include "web/page_calls.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Each call goes to Module.page, the object that page.js gives the program
// when it starts a run. Bytes are copied out of the program's memory before
// the call returns: the page may keep them while the memory moves.

// clang-format off
EM_JS(void, ostov_page_write, (const char* bytes, size_t length), {
    Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, ostov_page_bell, (), { Module.page.bell(); });
EM_ASYNC_JS(int, ostov_page_wait, (int milliseconds), {
    return await Module.page.wait(milliseconds);
});
// The copy relies on takeInput keeping to capacity, as set writes every byte it is given.
EM_JS(size_t, ostov_page_take_input, (uint8_t* buffer, size_t capacity), {
    const bytes = Module.page.takeInput(capacity);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});
// One return value carries both sides, 16 bits each: 1280 x 800 comes as 1280 * 65536 + 800 =
// 83886880.
EM_JS(uint32_t, ostov_page_picture_room, (), {
    const room = Module.page.pictureRoom();
    return (room.width << 16) | room.height;
});
// slice gives the pixels a buffer of their own; the buffer of a subarray would be the program's
// whole memory.
EM_JS(void, ostov_page_show_picture, (const uint8_t* rgba, int width, int height), {
    Module.page.showPicture(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height);
});
EM_JS(void, ostov_page_hide_picture, (), { Module.page.hidePicture(); });
EM_JS(void, ostov_page_keep_picture, (const char* name, size_t nameLength, const char* svg, size_t svgLength,
                                      const uint8_t* rgba, size_t rgbaLength), {
    const text = new TextDecoder();
    Module.page.keepPicture(text.decode(HEAPU8.subarray(name, name + nameLength)),
                            text.decode(HEAPU8.subarray(svg, svg + svgLength)),
                            new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + rgbaLength).buffer));
});
// A string of the page as bytes in memory the caller frees; 0 for none.
EM_JS(uint8_t*, ostov_page_bytes, (int which, size_t* length), {
    const bytes = Module.page.bytes(which);
    if (bytes === null) return 0;
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU32[length >> 2] = bytes.length;
    return at;
});
// The record is decoded before the await, so no view into the memory is held while the program is
// suspended.
EM_ASYNC_JS(int, ostov_page_append_report, (const char* record, size_t length), {
    return await Module.page.appendToReport(new TextDecoder().decode(HEAPU8.subarray(record, record + length)));
});
EM_JS(void, ostov_page_show_texts, (const char* lines, size_t length), {
    Module.page.texts(new TextDecoder().decode(HEAPU8.subarray(lines, lines + length)));
});
EM_JS(void, ostov_page_ended, (int code), { Module.page.ended(code); });
// clang-format on

namespace ostov::web::page {
namespace {

// The strings that ostov_page_bytes hands out, as page.js numbers them.
enum class PageBytes : int { StoredReport = 0, GraphFileName = 1, GraphFileText = 2, BrowserLanguage = 3 };

// An empty string and no string stay apart: the block has one byte more than the text, so an empty
// one still has an address and gives "", while 0 gives nullopt. The unique_ptr frees the block
// even if the copy throws.
std::optional<std::string> pageBytes(PageBytes which) {
    size_t length = 0;
    const std::unique_ptr<uint8_t, decltype(&std::free)> bytes(ostov_page_bytes(static_cast<int>(which), &length),
                                                               &std::free);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

// The image's pixels in its colours, as a canvas takes them.
std::vector<uint8_t> rgbaOf(const images::IndexedImage& image) {
    std::vector<uint8_t> rgba(image.pixels.size() * 4);
    std::size_t at = 0;
    for (const uint8_t index : image.pixels) {
        // The mask keeps the index within 0 to 15: 0x1F picks entry 15.
        const Rgb colour = image.palette[index & 0x0F];
        rgba[at++] = colour.red;
        rgba[at++] = colour.green;
        rgba[at++] = colour.blue;
        rgba[at++] = 0xFF;
    }
    return rgba;
}

}  // namespace

void write(std::string_view bytes) {
    if (!bytes.empty()) ostov_page_write(bytes.data(), bytes.size());
}

void ringBell() { ostov_page_bell(); }

Wake wait(std::optional<uint32_t> milliseconds) {
    // No limit goes over as -1, so a real limit has to fit a positive int.
    switch (ostov_page_wait(milliseconds ? static_cast<int>(*milliseconds) : -1)) {
        case 1: return Wake::Input;
        case 2: return Wake::Resized;
        default: return Wake::TimeUp;
    }
}

std::size_t takeInput(std::span<uint8_t> buffer) { return ostov_page_take_input(buffer.data(), buffer.size()); }

DeviceSize pictureRoom() {
    const uint32_t room = ostov_page_picture_room();
    return {static_cast<uint16_t>(room >> 16), static_cast<uint16_t>(room & 0xFFFF)};
}

void showPicture(const images::IndexedImage& image) {
    const std::vector<uint8_t> rgba = rgbaOf(image);
    ostov_page_show_picture(rgba.data(), image.width, image.height);
}

void hidePicture() { ostov_page_hide_picture(); }

void keepPicture(std::string_view name, std::string_view svg, const images::IndexedImage& image) {
    const std::vector<uint8_t> rgba = rgbaOf(image);
    ostov_page_keep_picture(name.data(), name.size(), svg.data(), svg.size(), rgba.data(), rgba.size());
}

std::optional<std::string> storedReport() { return pageBytes(PageBytes::StoredReport); }

Stored appendToReport(std::string_view record) {
    // An answer other than 0 or 1 counts as Unavailable, so an unexpected one is not taken for a
    // saved record.
    switch (ostov_page_append_report(record.data(), record.size())) {
        case 0: return Stored::Yes;
        case 1: return Stored::Full;
        default: return Stored::Unavailable;
    }
}

std::optional<OpenedFile> openedGraphFile() {
    auto name = pageBytes(PageBytes::GraphFileName);
    auto text = pageBytes(PageBytes::GraphFileText);
    // Both parts or nothing; an opened file with no bytes in it still counts as opened.
    if (!name || !text) return std::nullopt;
    return OpenedFile{std::move(*name), std::move(*text)};
}

std::string browserLanguage() { return pageBytes(PageBytes::BrowserLanguage).value_or(std::string()); }

void showTexts(std::string_view lines) { ostov_page_show_texts(lines.data(), lines.size()); }

void ended(int code) { ostov_page_ended(code); }

}  // namespace ostov::web::page
