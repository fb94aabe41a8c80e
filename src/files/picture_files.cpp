#include "files/picture_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "images/indexed_image.h"
#include "images/png_image.h"

namespace ostov::files {
namespace {

std::string describe(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Writes all of the bytes and closes fd; the errno of the first failure, or 0.
int writeAndClose(int fd, const std::string& bytes) {
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

std::optional<std::string> pictureDirectoryProblem(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) return describe(directory, errno);
    if (!S_ISDIR(status.st_mode)) return directory + ": это не каталог";
    if (::access(directory.c_str(), W_OK | X_OK) != 0) return describe(directory, errno);
    return std::nullopt;
}

void PictureFiles::save(const graphics::Picture& picture) {
    const std::string name = directory_ + "/picture-" + std::to_string(++saved_) + ".png";
    std::string png;
    try {
        png = images::encodePng(images::fullSizeImage(picture));
    } catch (const std::exception& error) {
        failures_.push_back(name + ": " + error.what());
        return;
    }
    std::string temporary = directory_ + "/.picture-" + std::to_string(saved_) + ".png.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        failures_.push_back(describe(name, errno));
        return;
    }
    // mkstemp makes the file for its owner only; a picture gets the modes of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (const int error = writeAndClose(fd, png); error != 0) {
        ::unlink(temporary.c_str());
        failures_.push_back(describe(name, error));
        return;
    }
    if (::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failures_.push_back(describe(name, error));
    }
}

}  // namespace ostov::files
