#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ostov::testing {

// A fresh directory, removed with all it holds; in the system's directory
// for temporary files unless another is given.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string name(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file of these contents here; its path.
    std::string file(const std::string& name, const std::string& contents) const;
    // A file of zeros of this size, without writing them.
    std::string sized(const std::string& name, std::size_t size) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole contents of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace ostov::testing
