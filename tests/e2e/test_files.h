#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostov::e2e {

// A fresh directory for the files of one test, removed with all it holds.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file of these contents here; its path.
    std::string file(std::string_view name, std::string_view contents) const;
    // The path of a file here, which need not exist.
    std::string name(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The whole contents of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Piped keys for the two pictures of a pass: each shown by Enter and closed by a Space.
inline constexpr std::string_view BothPictures = "\r \r ";

// The lines of a text that start with prefix.
std::vector<std::string> linesStarting(const std::string& text, std::string_view prefix);

// A saved report without the comments that date its passes.
std::string withoutPassLines(const std::string& report);

// The colours of the 16-colour palette that the saved pictures use, as 0xRRGGBB.
namespace rgb {
inline constexpr uint32_t Cyan = 0x00AAAA;
inline constexpr uint32_t Red = 0xAA0000;
inline constexpr uint32_t LightGrey = 0xAAAAAA;
inline constexpr uint32_t White = 0xFFFFFF;
}  // namespace rgb

// A PNG file read back as 0xRRGGBB per pixel.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;

    uint32_t at(int32_t x, int32_t y) const;
    // Whether a pixel of this colour is within a pixel of (x, y).
    bool near(int32_t x, int32_t y, uint32_t colour) const;
};

// Nothing when the file is missing or is no PNG.
std::optional<Image> readPng(const std::filesystem::path& file);

}  // namespace ostov::e2e
