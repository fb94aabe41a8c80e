/*
 * Turns small indexed images into PNG, sixel, kitty and iTerm2 bytes, decodes them again and
 * compares the pixels. Images start as rows of hex digits: imageOf makes them indexed, an encoder
 * writes the bytes, and readPng with indicesOf brings those back to rows, so that a mismatch
 * prints as a readable picture. The kitty and iTerm2 bytes first lose their escape framing and
 * base64, through a decoder that has tests of its own here. Sixels are compared by hand for one
 * tiny image and through an outside decoder where that is installed. The last test makes whole
 * views and counts how often they call the check they are given.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drawing.h"
#include "images/encode_error.h"
#include "images/indexed_image.h"
#include "images/iterm_image.h"
#include "images/kitty_image.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"
#include "images/png_image.h"
#include "images/sixel_encoder.h"
#include "images/view_bytes.h"
#include "support/base64_text.h"

namespace ostov::images {
namespace {

using test::decodeBase64;
using test::encodeBase64;
using Rows = std::vector<std::string>;

// A digit's place here is its palette index. imageOf looks the place up from the digit, indicesOf
// and rowsOf take the digit from the place, so all three must share this one string.
constexpr std::string_view HexDigits = "0123456789abcdef";

// An image in the 16 distinct default colours, one hex digit a pixel.
IndexedImage imageOf(const Rows& rows) {
    // The width comes from the first row alone, so there must be at least one row and all must be
    // equally long, or the pixels no longer number width x height. A character that is not in
    // HexDigits is not found, and the cast makes 255 of it, past the 16 colours.
    IndexedImage image;
    image.width = static_cast<uint16_t>(rows.front().size());
    image.height = static_cast<uint16_t>(rows.size());
    image.palette = VgaPalette;
    for (const std::string& row : rows) {
        for (const char digit : row) image.pixels.push_back(static_cast<uint8_t>(HexDigits.find(digit)));
    }
    return image;
}

// Every colour, long runs and short ones, and 13 rows: two full bands of
// six and one of a single row.
// clang-format off
const Rows AllColours = {
    "000000000000000000000000",
    "0123456789abcdef01234567",
    "ffffffffffffffffffffffff",
    "0000ffff0000ffff0000ffff",
    "89abcdef0123456789abcdef",
    "777777777777777777777777",
    "e0e0e0e0e0e0e0e0e0e0e0e0",
    "111111111111111111111111",
    "111111111111222222222220",
    "fedcba9876543210fedcba98",
    "333333333333333333333333",
    "0000000000000000000000c0",
    "555555555555555555555555",
};
// clang-format on

const Rows OneColumn = {"0", "f", "1", "2", "2", "2", "2", "e", "3"};

// Pseudo-random pixels, which deflate cannot shrink much: a PNG of several
// kilobytes from a small image.
IndexedImage noise(uint16_t width, uint16_t height) {
    IndexedImage image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height), VgaPalette};
    // The seed is fixed, so each call with the same size gives the same image. Tests rely on that:
    // one counts the kitty chunks of a noise image, another calls noise twice and compares the
    // results.
    uint32_t state = 12345;
    for (uint8_t& pixel : image.pixels) {
        state = state * 1103515245u + 12345u;
        // The shift binds before the mask, so the index is bits 16 to 19 of the state. The lowest
        // bits of such a generator repeat quickly, bit 0 merely alternates, and deflate would
        // shrink them well.
        pixel = static_cast<uint8_t>(state >> 16 & 0x0F);
    }
    return image;
}

// Three bytes a pixel, rows from the top with no padding between them. indicesOf computes its
// offsets from exactly this layout.
struct RgbImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

std::optional<RgbImage> readPng(std::string_view bytes) {
    png_image image{};
    // libpng refuses a png_image whose version is not set, so this must come before the read
    // begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Asking for RGB makes libpng expand palette pixels of whatever depth to 8-bit channels. It
    // has to be set before PNG_IMAGE_SIZE, which works the buffer size out from the format.
    image.format = PNG_FORMAT_RGB;
    RgbImage out{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// The decoded pixels as hex digits of the palette colour each matches, every
// channel within tolerance; '?' where none does.
Rows indicesOf(const RgbImage& decoded, const Palette& palette, int tolerance) {
    // Every pixel starts as '?' and takes the first palette colour that fits. The default colours
    // lie far more than the largest tolerance used here, 3, apart in at least one channel, so no
    // pixel can fit two of them.
    Rows rows(decoded.height, std::string(decoded.width, '?'));
    for (uint32_t y = 0; y < decoded.height; ++y) {
        for (uint32_t x = 0; x < decoded.width; ++x) {
            // For example, pixel (2, 1) of an image 5 wide starts at byte (1 * 5 + 2) * 3 = 21.
            const uint8_t* rgb = decoded.rgb.data() + (static_cast<std::size_t>(y) * decoded.width + x) * 3;
            for (uint8_t i = 0; i < palette.size(); ++i) {
                // The bytes are promoted to int before the subtraction, so a channel below the
                // palette's gives a negative difference for abs and does not wrap round.
                if (std::abs(rgb[0] - palette[i].red) <= tolerance &&
                    std::abs(rgb[1] - palette[i].green) <= tolerance &&
                    std::abs(rgb[2] - palette[i].blue) <= tolerance) {
                    rows[y][x] = HexDigits[i];
                    break;
                }
            }
        }
    }
    return rows;
}

// A PNG stores its palette exactly, hence the tolerance of 0. Bytes that cannot be read become a
// row that matches no image, so the comparison fails with a message and the empty optional is
// never dereferenced.
Rows decodedPngRows(std::string_view png) {
    const std::optional<RgbImage> decoded = readPng(png);
    if (!decoded) return {"(not a PNG)"};
    return indicesOf(*decoded, VgaPalette, 0);
}

// The same pixels as hex digits, for images that were not built from rows.
Rows rowsOf(const IndexedImage& image) {
    // Needs width x height pixels, each below 16, since neither index is checked.
    Rows rows(image.height, std::string(image.width, '?'));
    for (uint16_t y = 0; y < image.height; ++y) {
        for (uint16_t x = 0; x < image.width; ++x) rows[y][x] = HexDigits[image.pixels[y * image.width + x]];
    }
    return rows;
}

// The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher ones
// where char is signed. Bytes 00 00 00 30 give 48, the PLTE length for 16 colours. The caller
// makes sure that four bytes follow the offset.
uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// PNG layout: 8-byte signature, then IHDR (length, type, 13 bytes, CRC), then the next chunk.
constexpr std::size_t IhdrData = 16;
// 8 bytes of signature, 4 of length and 4 of type put the IHDR data at 16; its 13 bytes and the 4
// of the CRC end at 33.
constexpr std::size_t ChunkAfterIhdr = 33;

// A file's and a view's alike: they differ only in how hard deflate tries.
TEST(PngImage, FourBitPaletteImageThatDecodesToTheSamePixels) {
    for (const auto& [rows, use] : {std::pair{AllColours, PngUse::File}, std::pair{OneColumn, PngUse::File},
                                    std::pair{AllColours, PngUse::View}, std::pair{OneColumn, PngUse::View}}) {
        SCOPED_TRACE(std::to_string(rows.front().size()) + " x " + std::to_string(rows.size()) +
                     (use == PngUse::File ? ", a file" : ", a view"));
        const std::string png = encodePng(imageOf(rows), use);
        // Stops the case here if the fixed offsets below would read past the end; the 8 covers the
        // length and type of the chunk after IHDR.
        ASSERT_GT(png.size(), ChunkAfterIhdr + 8);
        EXPECT_EQ(bigEndian32(png, IhdrData), rows.front().size());
        EXPECT_EQ(bigEndian32(png, IhdrData + 4), rows.size());
        EXPECT_EQ(png[IhdrData + 8], 4) << "bit depth";
        EXPECT_EQ(png[IhdrData + 9], PNG_COLOR_TYPE_PALETTE) << "colour type";
        EXPECT_EQ(png[IhdrData + 12], PNG_INTERLACE_NONE);
        EXPECT_EQ(bigEndian32(png, ChunkAfterIhdr), 16u * 3) << "PLTE holds the 16 colours";
        EXPECT_EQ(png.substr(ChunkAfterIhdr + 4, 4), "PLTE");
        EXPECT_EQ(decodedPngRows(png), rows);
    }
}

// Widths that end a row inside a byte at every depth.
TEST(PngImage, FewestBitsThatHoldTheColoursUsed) {
    // Colours are counted by use, not by the highest index: 0 and f alone give one bit and a
    // palette of two, so the encoder has to renumber the pixels. Three or four colours take two
    // bits and list just those used. The last case uses six, which need four bits, and there all
    // 16 entries are expected.
    struct Case {
        Rows rows;
        int bitDepth;
        uint32_t paletteSize;
    } cases[] = {
        {{"000000000"}, 1, 1},      {{"0f0f0f0ff", "ffffff000"}, 1, 2}, {{"03f", "f30", "0f3"}, 2, 3},
        {{"03488", "88430"}, 2, 4}, {{"03481", "f8430"}, 4, 16},
    };
    for (const Case& c : cases) {
        for (const PngUse use : {PngUse::File, PngUse::View}) {
            SCOPED_TRACE(c.rows.front() + (use == PngUse::File ? ", a file" : ", a view"));
            const std::string png = encodePng(imageOf(c.rows), use);
            EXPECT_EQ(png[IhdrData + 8], c.bitDepth) << "bit depth";
            EXPECT_EQ(bigEndian32(png, ChunkAfterIhdr), c.paletteSize * 3) << "PLTE";
            // The comparison goes through the colours, not the stored indices, so it holds
            // although the indices in the PNG may differ from the image's.
            EXPECT_EQ(decodedPngRows(png), c.rows);
        }
    }
}

TEST(PngImage, PaletteIsTheImagesOwn) {
    graphics::Drawing drawing;
    drawing.background = 3;
    IndexedImage image = replayedImage(drawing, graphics::ModeWidth, graphics::ModeHeight);
    ASSERT_EQ(image.pixels.size(), std::size_t{graphics::ModeWidth} * graphics::ModeHeight);
    // Background 3 has put cyan into entry 0, while entry 3 is cyan as well. Pixels 1 and 2 are
    // set to 3 and 15, so the row must begin cyan, cyan, white in the decoded PNG, which it can
    // only do if the image's own palette was written.
    image.pixels[1] = 3;
    image.pixels[2] = 15;
    ASSERT_EQ(image.width, graphics::ModeWidth);
    ASSERT_EQ(image.height, graphics::ModeHeight);
    EXPECT_EQ(image.palette[0], VgaPalette[3]);
    EXPECT_EQ(image.palette[15], VgaPalette[15]);

    const std::optional<RgbImage> decoded = readPng(encodePng(image));
    ASSERT_TRUE(decoded);
    const std::vector<uint8_t> cyanCyanWhite = {0x00, 0xAA, 0xAA, 0x00, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(decoded->rgb.begin(), decoded->rgb.begin() + 9), cyanCyanWhite);
}

// The reason is told after the name of the picture not saved, in the user's words.
std::string encodingFailure(const std::function<void()>& encode) {
    // Only EncodeError is turned into text. An exception of another type passes through and fails
    // the test, and a call that throws nothing gives a word that matches no expected message.
    try {
        encode();
    } catch (const EncodeError& error) {
        return error.what();
    }
    return "encoded";
}

TEST(PngImage, MalformedImagesThrowInsteadOfCrashing) {
    IndexedImage shortOfPixels = imageOf(AllColours);
    // 24 x 13 needs 312 pixels and 311 are left.
    shortOfPixels.pixels.pop_back();
    EXPECT_EQ(encodingFailure([&] { encodePng(shortOfPixels); }), "в изображении не ширина x высота точек");
    // A PNG has no side of 0.
    for (const PngUse use : {PngUse::File, PngUse::View}) {
        // Here the number of pixels does agree, 0 x 4 = 0, so the check on the count cannot be
        // what throws; the empty side needs a check of its own, with its own message.
        EXPECT_EQ(encodingFailure([use] {
                      encodePng(IndexedImage{0, 4, {}, VgaPalette}, use);
                  }),
                  "в изображении нет ни одной точки");
    }
}

TEST(Base64, KnownVectors) {
    // RFC 4648, section 10, and bytes that use the last two digits.
    const std::vector<std::pair<std::string_view, std::string_view>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string_view("\0\0", 2), "AAA="},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), std::string(bytes)) << text;
    }
}

TEST(Base64, DecodeRefusesWhatIsNotPaddedBase64) {
    // In turn: padding missing or short, a line break, a digit of the URL alphabet, one digit that
    // makes no whole byte, padding alone, and padding in the middle. "Zh==" would give "f" like
    // "Zg==", but the four bits left over are not zero, so one value would have two spellings.
    for (const std::string_view text : {"Zg", "Zg=", "Zm9v\n", "Zm9-", "Z===", "====", "Zh==", "Zm9=Zm9v"}) {
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Dropping 0 to 3 bytes leaves 256, 255, 254 and 253, so the last group has one, three, two
    // and one bytes and each form of padding is met.
    for (std::size_t length = 0; length <= 3; ++length) {
        const std::string text = encodeBase64(std::string_view(bytes).substr(length));
        EXPECT_EQ(decodeBase64(text), bytes.substr(length));
    }
}

// One graphics command: its keys and its base64 payload.
struct KittyChunk {
    std::string keys;
    std::string payload;
};

// Splits the stream into its commands, which must follow one another with nothing between. Bytes
// that do not fit come back as a single chunk whose keys tell what was missing, so the caller's
// comparison shows the cause.
std::vector<KittyChunk> kittyChunks(std::string_view bytes) {
    std::vector<KittyChunk> chunks;
    while (!bytes.empty()) {
        if (!bytes.starts_with("\x1b_G")) return {{"(no command start)", std::string(bytes.substr(0, 20))}};
        const std::size_t end = bytes.find("\x1b\\");
        if (end == std::string_view::npos) return {{"(no command end)", ""}};
        // The three bytes skipped are ESC, '_' and 'G'. Without a semicolon the whole command is
        // keys and the payload is empty.
        const std::string_view command = bytes.substr(3, end - 3);
        const std::size_t semicolon = command.find(';');
        chunks.push_back({std::string(command.substr(0, semicolon)),
                          semicolon == std::string_view::npos ? "" : std::string(command.substr(semicolon + 1))});
        bytes.remove_prefix(end + 2);
    }
    return chunks;
}

TEST(KittyImage, ChunksCarryTheKeysAndJoinToTheSamePng) {
    struct Case {
        IndexedImage image;
        std::size_t chunks;
    };
    // 128 x 128 pixels at four bits are 8192 bytes that hardly shrink, about 11,000 digits in
    // base64, and three chunks hold them. The 24 x 13 image fits in one, which is both first and
    // last.
    for (const Case& c : {Case{imageOf(AllColours), 1}, Case{noise(128, 128), 3}}) {
        SCOPED_TRACE(std::to_string(c.image.width) + " x " + std::to_string(c.image.height));
        const std::string png = encodePng(c.image);
        const std::vector<KittyChunk> chunks = kittyChunks(kittyShowImage(png, 7));
        ASSERT_EQ(chunks.size(), c.chunks) << png.size() << " bytes of PNG";
        std::string joined;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            const bool last = i + 1 == chunks.size();
            // m=1 tells the terminal that more follows, m=0 that the image is complete. The other
            // keys belong to the first chunk only; q=2 is repeated so that no chunk draws a reply,
            // which would arrive among the user's keys.
            const std::string more = last ? "m=0" : "m=1";
            EXPECT_EQ(chunks[i].keys, i == 0 ? "a=T,f=100,i=7,C=1,q=2," + more : "q=2," + more);
            EXPECT_LE(chunks[i].payload.size(), KittyChunkSize);
            if (!last) {
                EXPECT_EQ(chunks[i].payload.size(), KittyChunkSize);
            }
            joined += chunks[i].payload;
        }
        // Joined before decoding, as a terminal does. decodeBase64 refuses padding in the middle,
        // so this also shows that no chunk but the last ends with '='.
        const std::optional<std::string> decoded = decodeBase64(joined);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, png);
        EXPECT_EQ(decodedPngRows(*decoded), rowsOf(c.image));
    }
}

// The three bytes "png" are no PNG, yet they are wrapped all the same: the function does not look
// inside. The keys name no columns or rows, which would make the terminal scale the picture.
TEST(KittyImage, ShownAtItsOwnPixelSize) {
    const std::vector<KittyChunk> chunks = kittyChunks(kittyShowImage("png", 1));
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].keys, "a=T,f=100,i=1,C=1,q=2,m=0");
    EXPECT_EQ(chunks[0].payload, "cG5n");
}

TEST(KittyImage, DeleteFreesTheData) { EXPECT_EQ(kittyDeleteImage(42), "\x1b_Ga=d,d=I,i=42,q=2\x1b\\"); }

// The size key counts the PNG's bytes, not the longer base64 text. With the aspect ratio not
// preserved, the picture is stretched over exactly 80 x 24 cells.
TEST(ItermImage, InlineFileOfTheGivenSizeInCells) {
    const std::string png = encodePng(noise(64, 48));
    const std::string bytes = itermShowImage(png, 80, 24);
    const std::string start =
        "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=80;height=24;preserveAspectRatio=0:";
    ASSERT_TRUE(bytes.starts_with(start)) << bytes.substr(0, 80);
    ASSERT_TRUE(bytes.ends_with("\a"));
    // Takes what lies between the header and the closing BEL, which is the 1 subtracted.
    const std::optional<std::string> decoded =
        decodeBase64(std::string_view(bytes).substr(start.size(), bytes.size() - start.size() - 1));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), png.size());
    EXPECT_EQ(decodedPngRows(*decoded), rowsOf(noise(64, 48)));
}

// With 0 cells the width, the height and the aspect key all go, so the terminal picks the size.
TEST(ItermImage, NoCellSizeWhenNoneIsGiven) {
    EXPECT_EQ(itermShowImage("png", 0, 0), "\x1b]1337;File=inline=1;size=3:cG5n\a");
}

TEST(SixelEncoder, TinyImageByHand) {
    // A sixel character is 63 plus the bits of its six rows, the top row being bit 0: '?' is none,
    // '@' 1, 'C' 4 and '~' all six. '$' goes back to the start of the band and '-' on to the next.
    // Colours are percentages, so 0xAA of 255 becomes 67 and 0x55 becomes 33. Colour 1 ends after
    // its last pixel, with no '?' for the fifth column.
    const IndexedImage image = imageOf({
        "00000",
        "00000",
        "01110",
        "00000",
        "00000",
        "00000",
        "22222",
    });
    // Band 1: colour 0 over the whole band, then colour 1 on row 3 (bit 2, 'C'),
    // three of them written out. Band 2 is one row: colour 2, bit 0 ('@'), five repeated.
    EXPECT_EQ(encodeSixel(image),
              "\x1bP9;1q\"1;1;5;7"
              "#0;2;0;0;0#1;2;0;0;67#2;2;0;67;0#3;2;0;67;67#4;2;67;0;0#5;2;67;0;67#6;2;67;33;0#7;2;67;67;67"
              "#8;2;33;33;33#9;2;33;33;100#10;2;33;100;33#11;2;33;100;100#12;2;100;33;33#13;2;100;33;100"
              "#14;2;100;100;33#15;2;100;100;100"
              "#0!5~$#1?CCC-#2!5@\x1b\\");
}

TEST(SixelEncoder, MalformedImageThrows) {
    IndexedImage image = imageOf(OneColumn);
    // One pixel too many is refused just like one too few: the count must be exact.
    image.pixels.push_back(0);
    EXPECT_EQ(encodingFailure([&] { encodeSixel(image); }), "в изображении не ширина x высота точек");
}

// A file that cannot be opened reads as an empty string, which throughSixel2png takes for a failed
// decoding.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The image as a decoder that knows nothing of ours sees it.
std::optional<std::string> throughSixel2png(std::string_view sixel, const std::string& name) {
    // The process id keeps test processes that run at the same time from writing each other's
    // files.
    const std::string base = ::testing::TempDir() + "ostov_" + name + "_" + std::to_string(getpid());
    const std::string in = base + ".six";
    const std::string out = base + ".png";
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before sixel2png opens it.
    std::ofstream(in, std::ios::binary) << sixel;
    const int status = std::system(("sixel2png -i '" + in + "' -o '" + out + "' 2>/dev/null").c_str());
    std::string png = status == 0 ? readFile(out) : "";
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (png.empty()) return std::nullopt;
    return png;
}

TEST(SixelEncoder, Sixel2pngDecodesTheSamePixels) {
    if (std::system("command -v sixel2png >/dev/null 2>&1") != 0) GTEST_SKIP() << "sixel2png is not installed";
    struct Case {
        std::string name;
        IndexedImage image;
    };
    // Sixel colours are percentages: 0xAA comes back as 171, 0x55 as 84.
    constexpr int Tolerance = 3;
    // 13, 9 and 37 rows each leave a last band that is not full: one row, three and one.
    for (const Case& c : {Case{"all_colours", imageOf(AllColours)}, Case{"one_column", imageOf(OneColumn)},
                          Case{"noise", noise(61, 37)}}) {
        const std::optional<std::string> png = throughSixel2png(encodeSixel(c.image), c.name);
        ASSERT_TRUE(png) << c.name;
        const std::optional<RgbImage> decoded = readPng(*png);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(indicesOf(*decoded, c.image.palette, Tolerance), rowsOf(c.image)) << c.name;
    }
}

// A view's bytes ask the check all through their making, a few calls of the replay and a few rows of the
// PNG apart; a check that throws ends the making there; and asking changes no byte.
TEST(ViewBytes, AskTheCheckAllThroughAndStopWhereItThrows) {
    auto drawing = std::make_unique<graphics::Drawing>();
    for (uint16_t i = 0; i < 2000; ++i) {
        // x runs from 0 to 639 and starts again, and the colours run from 1 to 15, never 0. Call
        // 700 draws from (60, 0) to (579, 479) in colour 11.
        const auto x = static_cast<int16_t>(i % 640);
        drawing->calls[drawing->callCount++] = {.kind = graphics::DrawCall::Kind::Line,
                                                .colour = static_cast<uint8_t>(1 + i % 15),
                                                .x1 = x,
                                                .y1 = 0,
                                                .x2 = static_cast<int16_t>(639 - x),
                                                .y2 = 479};
    }
    const PictureArea area = viewArea(PictureMode::Kitty, {.size = {200, 60}, .answeredCell = PixelSize{8, 16}});
    // The height is pinned because the least number of checks below is worked out from it: (942 -
    // 1) / 256 = 3 for a PNG.
    ASSERT_EQ(area.height, 942);
    // A type of its own, unrelated to std::exception, so that only the throw from the check can
    // satisfy the expectation.
    struct Stopped {};
    for (const PictureMode mode : {PictureMode::Kitty, PictureMode::Iterm, PictureMode::Sixel}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Made without a check, as the measure for the bytes made with one.
        const std::string unasked = viewBytes(*drawing, mode, area, ansi::ColourMode::Ansi16, {});
        uint32_t asked = 0;
        EXPECT_EQ(viewBytes(*drawing, mode, area, ansi::ColourMode::Ansi16, {}, {}, [&] { ++asked; }), unasked);
        // At least every 64 calls of the replay and every 256 rows of a PNG.
        const uint32_t pngRows = mode == PictureMode::Sixel ? 0 : (area.height - 1) / 256;
        // 2000 / 64 = 31 for the replay, so at least 34 calls for kitty and iTerm2 and 31 for
        // sixels.
        EXPECT_GE(asked, 2000 / 64 + pngRows);
        // Throws at the first call, at one half-way and at the very last. asked is at least 31
        // here, so these are three different places.
        for (const uint32_t last : {1u, asked / 2, asked}) {
            uint32_t count = 0;
            EXPECT_THROW(viewBytes(*drawing, mode, area, ansi::ColourMode::Ansi16, {}, {},
                                   [&] {
                                       if (++count == last) throw Stopped{};
                                   }),
                         Stopped);
            EXPECT_EQ(count, last) << "nothing is asked after the throw";
        }
    }
}

}  // namespace
}  // namespace ostov::images
