#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/picture.h"

namespace ostov::files {

// Why pictures cannot be saved in this directory, or nothing when they can:
// it must exist, be a directory and be writable.
std::optional<std::string> pictureDirectoryProblem(const std::string& directory);

// Writes each picture shown as DIRECTORY/picture-N.png, N counting from 1 in
// the order shown. Each file goes to a fresh temporary name in the directory
// first and is then renamed into place, so that a planted link is never
// followed and a reader never sees half a file. A failure does not stop the
// program: it is kept for the report at the end.
class PictureFiles {
public:
    explicit PictureFiles(std::string directory) : directory_(std::move(directory)) {}

    void save(const graphics::Picture& picture);

    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::string directory_;
    uint32_t saved_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace ostov::files
