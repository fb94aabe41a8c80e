#include "files/picture_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "files/write_all.h"
#include "images/indexed_image.h"
#include "images/png_image.h"
#include "images/svg_image.h"

namespace ostov::files {
namespace {

// Writes all of the bytes and closes fd; the errno of the first failure, or 0.
int writeAndClose(int fd, const std::string& bytes) {
    int error = writeEverything(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

FileResult<PictureFiles> PictureFiles::open(const std::string& directory, RunFailures& failures) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) return describe(directory, errno);
    if (!S_ISDIR(status.st_mode)) return FileError{directory, "это не каталог"};
    if (::access(directory.c_str(), W_OK | X_OK) != 0) return describe(directory, errno);
    return PictureFiles(directory, failures);
}

void PictureFiles::save(const graphics::Picture& picture) {
    // A growth's steps are saved when it starts, before the tree's picture:
    // they take the number the tree's picture will have.
    const std::string number = std::to_string(picture.growthStep == 0 ? ++saved_ : saved_ + 1);
    std::string base = "picture-" + number;
    if (picture.growthStep != 0) base += "-step-" + std::to_string(picture.growthStep);
    std::string png, svg;
    try {
        png = images::encodePng(images::fullSizeImage(picture));
        svg = images::encodeSvg(picture);
    } catch (const std::exception& error) {
        fail({directory_ + "/" + base + ".png", error.what()});
        return;
    }
    // One failure a picture: where its PNG cannot go, its SVG is not tried.
    if (write(base + ".png", png)) write(base + ".svg", svg);
}

bool PictureFiles::write(const std::string& file, const std::string& bytes) {
    const std::string name = directory_ + "/" + file;
    std::string temporary = directory_ + "/." + file + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        fail(describe(name, error));
        return false;
    }
    // mkstemp makes the file for its owner only; a picture gets the modes of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (const int error = writeAndClose(fd, bytes); error != 0) {
        ::unlink(temporary.c_str());
        fail(describe(name, error));
        return false;
    }
    if (::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail(describe(name, error));
        return false;
    }
    return true;
}

}  // namespace ostov::files
