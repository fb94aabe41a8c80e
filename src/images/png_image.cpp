#include "images/png_image.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "console/console_texts.h"
#include "images/encode_error.h"
#include "images/images_texts.h"

namespace ostov::images {
namespace {

constexpr uint8_t IndexMask = 0x0F;
constexpr uint8_t ColourCount = 16;

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
constexpr uint8_t ColourTypePalette = 3;
// Measured on graph pictures: the palette's indices compress best unfiltered
// (the row filters made them 10 to 70% larger), as the filters only scramble
// the runs that deflate finds.
constexpr uint8_t FilterNone = 0;

// A file: libdeflate's level 9 comes within 1 % of optipng -o7 on the
// complete graph on 60 vertices in about 6 ms, where zlib's best level took
// 35 ms for as much and its quicker settings stayed 2 to 7 % above.
constexpr int FileLevel = 9;

// A view: runs of one byte alone, which is what a picture's rows of palette
// indices hold; at 1256 x 942 it was as small as the usual level (and 10 %
// smaller on the complete graph) in a tenth of the time.
constexpr int ViewLevel = 1;
constexpr int ViewStrategy = Z_RLE;
constexpr int WindowBits = 15;
constexpr int MemoryLevel = 8;

// Between checks, at the largest view some 3 ms of deflate.
constexpr uint32_t RowsBetweenChecks = 512;

// The colours the image uses, in the fewest bits that number them: a
// picture of three colours packs four pixels a byte, and deflate then has a
// quarter of the bytes to find its runs in (on a dense graph, a tenth fewer
// bytes in two thirds of the time).
struct Packing {
    int bitDepth = 4;
    std::array<uint8_t, ColourCount> indexOf{};  // the image's index to the file's
    std::array<Rgb, ColourCount> palette{};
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
        packing.indexOf[i] = static_cast<uint8_t>(packing.paletteSize);
        packing.palette[static_cast<std::size_t>(packing.paletteSize++)] = image.palette[i];
    }
    return packing;
}

// One row's pixels at a depth of PNG's, the leftmost in the highest bits, a
// whole byte at a time while one is full.
template <uint8_t Depth>
void packRow(const uint8_t* pixel, uint16_t width, const std::array<uint8_t, ColourCount>& indexOf, uint8_t* out) {
    constexpr uint8_t PerByte = 8 / Depth;
    uint16_t x = 0;
    for (; x + PerByte <= width; x += PerByte) {
        uint8_t byte = 0;
        for (uint8_t i = 0; i < PerByte; ++i)
            byte = static_cast<uint8_t>(byte << Depth | indexOf[*pixel++ & IndexMask]);
        *out++ = byte;
    }
    if (x == width) return;
    uint8_t byte = 0;
    for (uint8_t i = 0; i < PerByte; ++i, ++x) {
        byte = static_cast<uint8_t>(byte << Depth);
        if (x < width) byte |= indexOf[*pixel++ & IndexMask];
    }
    *out = byte;
}

// The rows as deflate takes them: each a filter byte, then its pixels.
std::vector<uint8_t> filteredRows(const IndexedImage& image, const Packing& packing, std::size_t rowBytes) {
    std::vector<uint8_t> rows((rowBytes + 1) * image.height);
    const auto pack = packing.bitDepth == 1 ? packRow<1> : packing.bitDepth == 2 ? packRow<2> : packRow<4>;
    for (uint16_t y = 0; y < image.height; ++y) {
        uint8_t* row = rows.data() + y * (rowBytes + 1);
        row[0] = FilterNone;
        pack(image.pixels.data() + std::size_t{y} * image.width, image.width, packing.indexOf, row + 1);
    }
    return rows;
}

void appendBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

// A chunk: its length, its type and data, and the CRC of both.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian32(out, static_cast<uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian32(out, static_cast<uint32_t>(::crc32(0, checked, static_cast<uInt>(type.size() + data.size()))));
}

// The rows as a zlib stream, as small as deflate's best search makes them.
std::string fileStream(const std::vector<uint8_t>& rows) {
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(FileLevel), &libdeflate_free_compressor);
    if (!compressor) throw EncodeError(OutOfMemory);
    std::string stream(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), '\0');
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), stream.data(), stream.size());
    if (size == 0) throw EncodeError(NotCompressed);
    stream.resize(size);
    return stream;
}

// The rows as a zlib stream, made quickly, with the check asked between
// batches of rows.
std::string viewStream(const std::vector<uint8_t>& rows, std::size_t rowBytes, const StopCheck& check) {
    z_stream zlib{};
    if (deflateInit2(&zlib, ViewLevel, Z_DEFLATED, WindowBits, MemoryLevel, ViewStrategy) != Z_OK) {
        throw EncodeError(OutOfMemory);
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> ending(&zlib, &deflateEnd);
    std::string stream(deflateBound(&zlib, static_cast<uLong>(rows.size())), '\0');
    zlib.next_out = reinterpret_cast<Bytef*>(stream.data());
    zlib.avail_out = static_cast<uInt>(stream.size());
    const std::size_t batch = (rowBytes + 1) * RowsBetweenChecks;
    for (std::size_t at = 0; at < rows.size(); at += batch) {
        if (check && at > 0) check();
        const std::size_t length = std::min(batch, rows.size() - at);
        zlib.next_in = const_cast<Bytef*>(rows.data() + at);
        zlib.avail_in = static_cast<uInt>(length);
        const bool last = at + length == rows.size();
        if (deflate(&zlib, last ? Z_FINISH : Z_NO_FLUSH) != (last ? Z_STREAM_END : Z_OK)) {
            throw EncodeError(NotCompressed);
        }
    }
    stream.resize(zlib.total_out);
    return stream;
}

}  // namespace

std::string encodePng(const IndexedImage& image, PngUse use, const StopCheck& check) {
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        throw EncodeError(PixelsNotWidthByHeight);
    }
    if (image.width == 0 || image.height == 0) throw EncodeError(NoPixels);
    const Packing packing = packingFor(image);
    const std::size_t rowBytes = (std::size_t{image.width} * static_cast<std::size_t>(packing.bitDepth) + 7) / 8;
    const std::vector<uint8_t> rows = filteredRows(image, packing, rowBytes);
    const std::string stream = use == PngUse::File ? fileStream(rows) : viewStream(rows, rowBytes, check);

    std::string header;
    appendBigEndian32(header, image.width);
    appendBigEndian32(header, image.height);
    // The depth, a palette, deflate, the filters of the standard, no interlace.
    for (const int byte : {packing.bitDepth, int{ColourTypePalette}, 0, 0, 0}) header += static_cast<char>(byte);
    std::string palette;
    for (int i = 0; i < packing.paletteSize; ++i) {
        const Rgb rgb = packing.palette[static_cast<std::size_t>(i)];
        for (const uint8_t part : {rgb.red, rgb.green, rgb.blue}) palette += static_cast<char>(part);
    }

    std::string out(Signature);
    out.reserve(Signature.size() + 4 * 12 + header.size() + palette.size() + stream.size());
    appendChunk(out, "IHDR", header);
    appendChunk(out, "PLTE", palette);
    appendChunk(out, "IDAT", stream);
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace ostov::images
