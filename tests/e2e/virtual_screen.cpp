/*
 * Turns the bytes a program wrote into a grid of cells that tests can question, with libvterm as
 * the terminal. Fed bytes first pass through the string reader, which takes out APC, DCS and OSC
 * strings, then an unfinished UTF-8 character is held back and the rest goes to libvterm. Cells,
 * cursor and pen are read from libvterm at each call, so they follow the latest feed. Callers
 * count from 1 with the column first, libvterm from 0 with the row first.
 */
#include "e2e/virtual_screen.h"

#include <vterm.h>

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/kitty_strings.h"

namespace ostov::e2e {

namespace {

// The ranges take one to four bytes: U+2554, a box corner, is below 0x10000 and becomes E2 95 94.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes in the UTF-8 sequence that this byte begins.
size_t sequenceLength(uint8_t lead) {
    // Tested from the highest down, as 0xF0 would pass the lower limits too. A stray continuation
    // byte counts as 1, so it is never held back as unfinished.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The default is tested first, because libvterm marks it by a flag on a colour that also carries
// an indexed or RGB value.
CellColour toCellColour(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return {};
    if (VTERM_COLOR_IS_INDEXED(&colour)) return CellColour::indexed(colour.indexed.idx);
    return CellColour::rgb(static_cast<uint32_t>(colour.rgb.red) << 16 | static_cast<uint32_t>(colour.rgb.green) << 8 |
                           colour.rgb.blue);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellColour& colour) {
    switch (colour.kind) {
        case CellColour::Kind::Default: return out << "default";
        case CellColour::Kind::Indexed: return out << "index " << colour.value;
        case CellColour::Kind::Rgb: {
            // Room for the hash sign, six digits and the closing zero.
            char text[8];
            std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.value));
            return out << text;
        }
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const CellPosition& position) {
    return out << "(column " << position.column << ", row " << position.row << ")";
}

struct VirtualScreen::Emulator {
    VTerm* vterm = nullptr;
    VTermScreen* screen = nullptr;
    // libvterm keeps a pointer to this table, so it has to live as long as the terminal.
    VTermScreenCallbacks callbacks{};
    bool cursorVisible = true;
    testing::KittyStrings strings;
    // At most three bytes, the start of a character that the next feed completes.
    std::string partialCharacter;
    std::function<void(std::string_view)> reply;

    // Column 56, row 11 becomes col 55, row 10. The cell starts zeroed, so a position outside the
    // grid reads as a blank.
    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
        return cell;
    }
};

VirtualScreen::VirtualScreen(int columns, int rows) : emulator_(std::make_unique<Emulator>()) {
    Emulator& e = *emulator_;
    e.vterm = vterm_new(rows, columns);
    if (e.vterm == nullptr) throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(e.vterm, 1);
    vterm_output_set_callback(
        e.vterm,
        [](const char* bytes, size_t length, void* user) {
            auto& emulator = *static_cast<Emulator*>(user);
            if (emulator.reply) emulator.reply(std::string_view(bytes, length));
        },
        &e);
    e.screen = vterm_obtain_screen(e.vterm);
    e.callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursorVisible = value->boolean != 0;
        // With 0 libvterm would not store the property's new value.
        return 1;
    };
    vterm_screen_set_callbacks(e.screen, &e.callbacks, &e);
    // Comes after the callbacks are set, so the reset's own property changes reach them.
    vterm_screen_reset(e.screen, 1);
}

// Frees the screen and state too, which belong to the terminal.
VirtualScreen::~VirtualScreen() { vterm_free(emulator_->vterm); }

void VirtualScreen::feed(std::string_view bytes) {
    // libvterm garbles a UTF-8 character split between two writes, as reads of a terminal may split it.
    Emulator& e = *emulator_;
    std::string input = std::exchange(e.partialCharacter, {});
    input += e.strings.read(bytes);
    // Steps back over up to three continuation bytes to find where the last character begins.
    size_t lead = input.size();
    while (lead > 0 && input.size() - lead < 3 && (static_cast<uint8_t>(input[lead - 1]) & 0xC0) == 0x80) --lead;
    // A Cyrillic letter D0 94 cut after D0 has one byte of two, so D0 is held and written with 94
    // next time.
    if (lead > 0 && input.size() - (lead - 1) < sequenceLength(static_cast<uint8_t>(input[lead - 1]))) {
        e.partialCharacter = input.substr(lead - 1);
        input.resize(lead - 1);
    }
    vterm_input_write(e.vterm, input.data(), input.size());
    vterm_screen_flush_damage(e.screen);
}

void VirtualScreen::resize(int columns, int rows) { vterm_set_size(emulator_->vterm, rows, columns); }

// An empty function stops the answers, as the output callback tests it before calling.
void VirtualScreen::onReply(std::function<void(std::string_view)> reply) { emulator_->reply = std::move(reply); }

int VirtualScreen::columns() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(emulator_->vterm, &rows, &columns);
    return columns;
}

int VirtualScreen::rows() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(emulator_->vterm, &rows, &columns);
    return rows;
}

std::string VirtualScreen::text(int column, int row, int width) const {
    std::string out;
    for (int x = column; x < column + width; ++x) {
        const VTermScreenCell cell = emulator_->cell(x, row);
        if (cell.chars[0] == 0) {
            out += ' ';
            continue;
        }
        // A cell holds a base character and its combining marks, ended by a zero. The second cell
        // of a wide character holds 0xFFFFFFFF and adds nothing, so the text may have fewer
        // characters than width.
        for (uint32_t code : cell.chars) {
            if (code == 0) break;
            if (code != 0xFFFFFFFF) appendUtf8(out, code);
        }
    }
    return out;
}

CellColour VirtualScreen::foreground(int column, int row) const {
    return toCellColour(emulator_->cell(column, row).fg, true);
}

CellColour VirtualScreen::background(int column, int row) const {
    return toCellColour(emulator_->cell(column, row).bg, false);
}

bool VirtualScreen::bold(int column, int row) const { return emulator_->cell(column, row).attrs.bold != 0; }

// The colours of a reversed cell are still returned unswapped.
bool VirtualScreen::reverse(int column, int row) const { return emulator_->cell(column, row).attrs.reverse != 0; }

CellPosition VirtualScreen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vterm), &position);
    return {position.col + 1, position.row + 1};
}

bool VirtualScreen::cursorVisible() const { return emulator_->cursorVisible; }

// Reads the pen, not a cell, so it tells of colours set but not yet used for output.
CellColour VirtualScreen::penForeground() const {
    VTermValue value{};
    vterm_state_get_penattr(vterm_obtain_state(emulator_->vterm), VTERM_ATTR_FOREGROUND, &value);
    return toCellColour(value.color, true);
}

CellColour VirtualScreen::penBackground() const {
    VTermValue value{};
    vterm_state_get_penattr(vterm_obtain_state(emulator_->vterm), VTERM_ATTR_BACKGROUND, &value);
    return toCellColour(value.color, false);
}

bool VirtualScreen::stringOpen() const { return emulator_->strings.insideString(); }

bool VirtualScreen::imageTransferOpen() const { return emulator_->strings.transferOpen(); }

std::string VirtualScreen::lastImageCommand() const { return emulator_->strings.lastCommand(); }

std::string VirtualScreen::dump() const {
    std::ostringstream out;
    out << "terminal " << columns() << " x " << rows() << ", cursor " << cursor()
        << (cursorVisible() ? "" : " (hidden)") << '\n';
    for (int row = 1; row <= rows(); ++row) out << std::setw(2) << row << " |" << rowText(row) << "|\n";
    return out.str();
}

}  // namespace ostov::e2e
