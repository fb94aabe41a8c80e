#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace ostov::e2e {

// A cell's colour as the terminal emulator keeps it: the terminal's default,
// one of its indexed colours, or a direct RGB value.
struct CellColour {
    enum class Kind : uint8_t { Default, Indexed, Rgb };
    Kind kind = Kind::Default;
    uint32_t value = 0;  // the index, or 0xRRGGBB

    static CellColour indexed(uint8_t index) { return {Kind::Indexed, index}; }
    static CellColour rgb(uint32_t rgb) { return {Kind::Rgb, rgb}; }
    friend bool operator==(const CellColour&, const CellColour&) = default;
};

std::ostream& operator<<(std::ostream& out, const CellColour& colour);

// Columns and rows count from 1, as the program's screen does.
struct CellPosition {
    int column = 1;
    int row = 1;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

std::ostream& operator<<(std::ostream& out, const CellPosition& position);

// A terminal emulator's screen (libvterm), fed with what a program wrote. Strings (APC, DCS, OSC) are read as
// kitty reads them and never reach the screen: only their terminator ends them, so that a string a program
// leaves open takes in everything after it, the shell's prompt too.
class VirtualScreen {
public:
    VirtualScreen(int columns, int rows);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int columns, int rows);

    // Where the emulator sends its answers to queries (they go back to the program).
    void onReply(std::function<void(std::string_view)> reply);

    int columns() const;
    int rows() const;

    // The characters of width cells from (column, row) as UTF-8; an empty cell reads as a blank.
    std::string text(int column, int row, int width) const;
    std::string rowText(int row) const { return text(1, row, columns()); }

    CellColour foreground(int column, int row) const;
    CellColour background(int column, int row) const;
    bool bold(int column, int row) const;
    bool reverse(int column, int row) const;  // reverse video
    CellPosition cursor() const;
    bool cursorVisible() const;

    // The colours that later output would get (after the program ends: whether it reset them).
    CellColour penForeground() const;
    CellColour penBackground() const;

    // Whether a string is open, taking in what comes; whether a kitty image's transfer is open, taking the next
    // image's commands for its chunks; the keys of the last whole kitty command.
    bool stringOpen() const;
    bool imageTransferOpen() const;
    std::string lastImageCommand() const;

    // Every row between bars, with the cursor, for a failure message.
    std::string dump() const;

private:
    struct Emulator;
    std::unique_ptr<Emulator> emulator_;
};

}  // namespace ostov::e2e
