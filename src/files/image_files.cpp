#include "files/image_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <new>
#include <utility>

#include "console/console_texts.h"
#include "files/write_all.h"
#include "images/encode_error.h"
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

// Six characters that no other run is likely to pick for the same name.
std::string randomSuffix() {
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<ssize_t>(bytes.size())) {
        // Without the kernel's randomness the names are only harder to guess; O_EXCL still keeps them apart.
        static uint32_t fallback = static_cast<uint32_t>(::getpid());
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(fallback = fallback * 1103515245 + 12345);
    }
    std::string suffix;
    for (const unsigned char byte : bytes) suffix += Letters[byte % Letters.size()];
    return suffix;
}

// A new file of this prefix and a random suffix in the directory, made with
// the modes of any new file; its descriptor, or -1 with errno set.
int createTemporary(int directory, const std::string& prefix, std::string& name) {
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = prefix + randomSuffix();
        const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

FileResult<ImageFiles> ImageFiles::open(const std::string& directory, RunFailures& failures) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return describe(directory, errno);
    }
    if (::faccessat(fd, ".", W_OK | X_OK, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return describe(directory, error);
    }
    return ImageFiles(directory, fd, failures);
}

ImageFiles::ImageFiles(ImageFiles&& other) noexcept
    : directory_(std::move(other.directory_)),
      fd_(std::exchange(other.fd_, -1)),
      names_(other.names_),
      failures_(other.failures_) {}

ImageFiles::~ImageFiles() {
    if (fd_ >= 0) ::close(fd_);
}

void ImageFiles::save(const graphics::Drawing& drawing) {
    const std::string base = names_.next(drawing);
    // Each file on its own: where one cannot be made or written, the other is still tried.
    saveFile(base + ".png", [&drawing] {
        return images::encodePng(images::replayedImage(drawing, graphics::ModeWidth, graphics::ModeHeight));
    });
    saveFile(base + ".svg", [&drawing] { return images::encodeSvg(drawing); });
}

void ImageFiles::saveFile(const std::string& file, const std::function<std::string()>& encode) {
    std::string bytes;
    try {
        bytes = encode();
    } catch (const images::EncodeError& error) {
        fail({directory_ + "/" + file, error.what()});
        return;
    } catch (const std::bad_alloc&) {
        fail({directory_ + "/" + file, std::string(OutOfMemory)});
        return;
    }
    write(file, bytes);
}

void ImageFiles::write(const std::string& file, const std::string& bytes) {
    const std::string name = directory_ + "/" + file;
    std::string temporary;
    const int fd = createTemporary(fd_, "." + file + ".", temporary);
    if (fd < 0) {
        const int error = errno;
        fail(describe(name, error));
        return;
    }
    if (const int error = writeAndClose(fd, bytes); error != 0) {
        ::unlinkat(fd_, temporary.c_str(), 0);
        fail(describe(name, error));
        return;
    }
    if (::renameat(fd_, temporary.c_str(), fd_, file.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(fd_, temporary.c_str(), 0);
        fail(describe(name, error));
    }
}

}  // namespace ostov::files
