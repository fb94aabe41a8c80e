#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/file_error.h"
#include "console/run_failures.h"
#include "graphics/drawing.h"
#include "images/picture_names.h"

namespace ostov::files {

// Writes each picture shown as DIRECTORY/picture-N.png and picture-N.svg, N
// counting from 1 in the order shown; a step K of a growth as
// picture-N-step-K.png and .svg, N the number of the tree's picture that
// follows its steps. The directory is opened once, and every file is made in
// the directory opened, whatever its name comes to mean later (moved, or
// swapped for a link). Each file goes to a fresh temporary name there first
// and is then renamed into place, so that a planted link is never followed
// and a reader never sees half a file. A failure does not stop the program:
// it goes to the run's failures, one for each file that failed.
class ImageFiles {
public:
    // The pictures' directory, or why pictures cannot be saved there: it
    // must exist, be a directory and be writable.
    static FileResult<ImageFiles> open(const std::string& directory, RunFailures& failures);

    ImageFiles(ImageFiles&& other) noexcept;
    ImageFiles& operator=(ImageFiles&&) = delete;
    ~ImageFiles();

    void save(const graphics::Drawing& drawing);

private:
    ImageFiles(std::string directory, int fd, RunFailures& failures)
        : directory_(std::move(directory)), fd_(fd), failures_(failures) {}

    // One file, encoded and written; a failure of either goes to the failures.
    void saveFile(const std::string& file, const std::function<std::string()>& encode);
    // One file, through a fresh temporary name and a rename.
    void write(const std::string& file, const std::string& bytes);
    void fail(FileError error) { failures_.add(RunFailures::Kind::Picture, std::move(error)); }

    std::string directory_;  // as the user named it, for the messages
    int fd_ = -1;
    images::PictureNames names_;
    RunFailures& failures_;
};

}  // namespace ostov::files
