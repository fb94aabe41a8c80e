#include "images/png_image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <vector>

#include "console/console_texts.h"
#include "images/encode_error.h"
#include "images/images_texts.h"

namespace ostov::images {
namespace {

constexpr uint8_t IndexMask = 0x0F;
constexpr uint8_t ColourCount = 16;

// Measured on graph pictures: the palette's indices compress best unfiltered
// (the row filters made them 10 to 70% larger), as the filters only scramble
// the runs that deflate finds.
constexpr int RowFilter = PNG_FILTER_NONE;

// Deflate's best effort costs about ten times the time of its usual one for
// a tenth fewer bytes (on a dense 640 x 480 graph, 85 ms against 6 ms): files
// and terminals alike get the usual one.
constexpr int Level = Z_DEFAULT_COMPRESSION;

// What the callbacks share with encodePng; libpng's error path leaves by
// longjmp, so nothing in between may own memory.
struct WriteState {
    std::string* out = nullptr;
    bool outOfMemory = false;
};

WriteState& stateOf(png_structp png) { return *static_cast<WriteState*>(png_get_io_ptr(png)); }

// libpng's own words are not the user's: its failure is told as ours.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    WriteState& state = stateOf(png);
    try {
        state.out->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        state.outOfMemory = true;
    }
    if (state.outOfMemory) png_error(png, "out of memory");
}

void onFlush(png_structp) {}

// The colours the image uses, in the fewest bits that number them: a
// picture of three colours packs four pixels a byte, and deflate then has a
// quarter of the bytes to find its runs in (on a dense graph, a tenth fewer
// bytes in two thirds of the time).
struct Packing {
    int bitDepth = 4;
    std::array<uint8_t, ColourCount> indexOf{};  // the image's index to the file's
    std::array<png_color, ColourCount> palette{};
    int paletteSize = ColourCount;
};

Packing packingFor(const IndexedImage& image) {
    std::array<bool, ColourCount> used{};
    for (const uint8_t pixel : image.pixels) used[pixel & IndexMask] = true;
    const auto count = static_cast<int>(std::count(used.begin(), used.end(), true));
    Packing packing;
    packing.bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : 4;
    packing.paletteSize = 0;
    for (uint8_t i = 0; i < ColourCount; ++i) {
        // At 4 bits the palette stays the image's own, index for index.
        if (packing.bitDepth < 4 && !used[i]) continue;
        const Rgb rgb = image.palette[i];
        packing.indexOf[i] = static_cast<uint8_t>(packing.paletteSize);
        packing.palette[static_cast<std::size_t>(packing.paletteSize++)] = {rgb.red, rgb.green, rgb.blue};
    }
    return packing;
}

// The pixels at the packing's depth, the leftmost in the highest bits.
std::vector<uint8_t> packedRows(const IndexedImage& image, const Packing& packing, std::size_t rowBytes) {
    std::vector<uint8_t> packed(rowBytes * image.height);
    const auto depth = static_cast<uint8_t>(packing.bitDepth);
    const auto perByte = static_cast<uint8_t>(8 / depth);
    const uint8_t* pixel = image.pixels.data();
    for (uint16_t y = 0; y < image.height; ++y) {
        uint8_t* row = packed.data() + y * rowBytes;
        for (uint16_t x = 0; x < image.width; ++x, ++pixel) {
            const auto shift = static_cast<uint8_t>(8 - depth * (x % perByte + 1));
            row[x / perByte] |= static_cast<uint8_t>(packing.indexOf[*pixel & IndexMask] << shift);
        }
    }
    return packed;
}

// Between checks, at the largest view some 6 ms of deflate.
constexpr uint32_t RowsBetweenChecks = 256;

// Returns false when libpng gave up. Holds no object with a destructor, so
// that the longjmp out of libpng skips nothing; a check that throws leaves
// after freeing libpng's structs.
bool writePng(const IndexedImage& image, const Packing& packing, png_bytep* rows, WriteState& state,
              const StopCheck& check) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, onWrite, onFlush);
    png_set_compression_level(png, Level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, RowFilter);
    png_set_IHDR(png, info, image.width, image.height, packing.bitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, packing.palette.data(), packing.paletteSize);
    png_write_info(png, info);
    for (uint32_t y = 0; y < image.height; y += RowsBetweenChecks) {
        if (check && y > 0) {
            try {
                check();
            } catch (...) {
                png_destroy_write_struct(&png, &info);
                throw;
            }
        }
        png_write_rows(png, rows + y, std::min<uint32_t>(RowsBetweenChecks, image.height - y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encodePng(const IndexedImage& image, const StopCheck& check) {
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        throw EncodeError(PixelsNotWidthByHeight);
    }
    // A side of 0 is left to libpng to refuse.
    const Packing packing = packingFor(image);
    const std::size_t rowBytes = (std::size_t{image.width} * static_cast<std::size_t>(packing.bitDepth) + 7) / 8;
    std::vector<uint8_t> packed = packedRows(image, packing, rowBytes);
    std::vector<png_bytep> rows(image.height);
    for (uint16_t y = 0; y < image.height; ++y) rows[y] = packed.data() + y * rowBytes;

    std::string out;
    WriteState state;
    state.out = &out;
    if (!writePng(image, packing, rows.data(), state, check)) {
        throw EncodeError(state.outOfMemory ? OutOfMemory : PngNotWritten);
    }
    return out;
}

}  // namespace ostov::images
