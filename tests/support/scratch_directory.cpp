/*
 * Makes a uniquely named directory, writes test files into it and removes the tree on destruction.
 */
#include "support/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace ostov::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const fs::path& base) {
    // mkdtemp replaces the X's in place, so it needs a writable string, and path_ is set only
    // afterwards.
    std::string name = (base / "ostov-files-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
    // With an error_code a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(const std::string& name, const std::string& contents) const {
    // The temporary stream closes with this statement, before the path is returned.
    std::ofstream(path_ / name, std::ios::binary) << contents;
    return this->name(name);
}

std::string ScratchDirectory::sized(const std::string& name, std::size_t size) const {
    const std::string path = file(name, "");
    fs::resize_file(path, size);
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ostov::testing
