/*
 * Gives the end-to-end tests scratch files on disk and ways to check what a run left there. Text
 * goes out through a temporary directory and comes back as whole strings, which the line filters
 * then narrow. Pictures come back as packed RGB bytes that the pixel lookups index.
 */
#include "e2e/test_files.h"

#include <png.h>
#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace ostov::e2e {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp overwrites the six X's in place, so name holds the real path afterwards.
    std::string name = (fs::temp_directory_path() / "ostov-e2e-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ignored);
}

std::string TemporaryDirectory::file(std::string_view name, std::string_view contents) const {
    const fs::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the contents are flushed before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesStarting(const std::string& text, std::string_view prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
}

std::string withoutPassLines(const std::string& report) {
    std::string kept;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("# Проход ") && !line.starts_with("# Pass ")) kept += line + "\n";
    }
    return kept;
}

uint32_t Image::at(int32_t x, int32_t y) const {
    // Three bytes a pixel, rows unpadded: at width 10, (2,1) starts at byte 36. Coordinates must
    // lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
}

bool Image::near(int32_t x, int32_t y, uint32_t colour) const {
    // Reads up to the whole 3x3 block, so (x, y) must not lie on the border.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (at(x + dx, y + dy) == colour) return true;
        }
    }
    return false;
}

std::optional<Image> readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return std::nullopt;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    Image out{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) return std::nullopt;
    return out;
}

}  // namespace ostov::e2e
