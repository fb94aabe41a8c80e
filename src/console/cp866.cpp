#include "console/cp866.h"

#include <array>

namespace ostov {
namespace {

// What the code page shows for its control codes and its upper half.
// The table is laid out as it is read.
// clang-format off
constexpr std::array<char32_t, 32> LowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};
// clang-format on

// The table is laid out as it is read.
// clang-format off
constexpr std::array<char32_t, 128> HighHalf = {
    // 0x80: А..Я
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    // 0xA0: а..п
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: р..я
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    // 0xF0
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};
// clang-format on

// The upper half again, looked up by Unicode block: the Cyrillic letters and
// the box characters are what the screens are made of.
struct BlockIndex {
    char32_t first;
    std::array<uint8_t, 256> bytes{};  // 0: not in the code page
};

constexpr BlockIndex indexBlock(char32_t first) {
    BlockIndex index{first};
    for (std::size_t i = 0; i < HighHalf.size(); ++i) {
        if (HighHalf[i] >= first && HighHalf[i] < first + 256) index.bytes[HighHalf[i] - first] = 0x80 + i;
    }
    return index;
}

constexpr std::array<BlockIndex, 2> Blocks = {indexBlock(0x0400), indexBlock(0x2500)};

}  // namespace

char32_t cp866ToUnicode(uint8_t b) {
    if (b < 0x20) return LowGlyphs[b];
    if (b == 0x7F) return U'\u2302';
    if (b < 0x80) return b;
    return HighHalf[b - 0x80];
}

std::optional<uint8_t> unicodeToCp866(char32_t ch) {
    if (ch < 0x80) return static_cast<uint8_t>(ch);
    for (const BlockIndex& block : Blocks) {
        if (ch >= block.first && ch < block.first + 256) {
            if (block.bytes[ch - block.first] != 0) return block.bytes[ch - block.first];
        }
    }
    for (uint8_t i = 0; i < HighHalf.size(); ++i) {
        if (HighHalf[i] == ch) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace ostov
