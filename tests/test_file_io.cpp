#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/picture_files.h"
#include "files/run_failures.h"
#include "files/text_file.h"
#include "graphics/picture.h"

namespace ostov::files {
namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with all it holds.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string name = (fs::temp_directory_path() / "ostov-files-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = name;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string name(const std::string& name) const { return (path_ / name).string(); }
    std::string file(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return this->name(name);
    }
    // A file of zeros of this size, without writing them.
    std::string sized(const std::string& name, std::size_t size) const {
        const std::string path = file(name, "");
        fs::resize_file(path, size);
        return path;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(TextFile, IsReadWholeOrSaysWhyNotInOneLine) {
    const ScratchDirectory directory;
    struct Case {
        std::string what;
        std::string path;
        std::optional<std::size_t> size;  // read: its size; else the error's line
        std::string error;
    };
    const std::string big = directory.sized("big.txt", MaxTextFileSize + 1);
    const std::string missing = directory.name("missing.txt");
    const Case cases[] = {
        {"a small file", directory.file("graph.txt", "3\n1 2 5\n"), 8, ""},
        {"an empty file", directory.file("empty.txt", ""), 0, ""},
        {"a file of the largest size", directory.sized("largest.txt", MaxTextFileSize), MaxTextFileSize, ""},
        {"a byte more", big, std::nullopt, big + ": файл больше 16 МиБ"},
        {"a missing file", missing, std::nullopt, missing + ": No such file or directory"},
        {"a directory", directory.path().string(), std::nullopt, directory.path().string() + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = readTextFile(c.path);
        if (c.size) {
            ASSERT_TRUE(text) << text.error().line();
            EXPECT_EQ(text->size(), *c.size);
        } else {
            ASSERT_FALSE(text);
            EXPECT_EQ(text.error().line(), c.error);
        }
    }
    EXPECT_EQ(*readTextFile(directory.name("graph.txt")), "3\n1 2 5\n");
}

TEST(RunFailures, TellThePicturesFirstThenTheReportEachKindInTheOrderItHappened) {
    RunFailures failures;
    failures.add(RunFailures::Kind::Report, {"r.txt, проход 1", "No space left on device"});
    failures.add(RunFailures::Kind::Picture, {"d/picture-1.png", "Permission denied"});
    failures.add(RunFailures::Kind::Report, {"r.txt, проход 2", "No space left on device"});
    failures.add(RunFailures::Kind::Picture, {"d/picture-2.png", "No such file or directory"});
    EXPECT_EQ(failures.lines(), (std::vector<std::string>{
                                    "рисунок не сохранён: d/picture-1.png: Permission denied",
                                    "рисунок не сохранён: d/picture-2.png: No such file or directory",
                                    "отчёт не сохранён: r.txt, проход 1: No space left on device",
                                    "отчёт не сохранён: r.txt, проход 2: No space left on device",
                                }));
    EXPECT_TRUE(RunFailures().lines().empty());
}

TEST(PictureFiles, OpenOnlyInAWritableDirectory) {
    const ScratchDirectory directory;
    const std::string missing = directory.name("missing");
    const std::string file = directory.file("file.txt", "");
    struct Case {
        std::string what;
        std::string path;
        std::string error;  // empty: opens
    };
    std::vector<Case> cases = {
        {"a directory", directory.path().string(), ""},
        {"a missing one", missing, missing + ": No such file or directory"},
        {"a file", file, file + ": это не каталог"},
    };
    // The superuser may write anywhere.
    if (::geteuid() != 0) {
        const std::string readOnly = directory.name("read-only");
        fs::create_directory(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"a read-only directory", readOnly, readOnly + ": Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFailures failures;
        const auto opened = PictureFiles::open(c.path, failures);
        EXPECT_EQ(opened ? "" : opened.error().line(), c.error);
    }
}

TEST(PictureFiles, AFailedSaveIsKeptForTheEndAndTheNextPictureHasTheNextNumber) {
    const ScratchDirectory scratch;
    const std::string directory = scratch.name("pictures");
    fs::create_directory(directory);
    RunFailures failures;
    auto pictures = PictureFiles::open(directory, failures);
    ASSERT_TRUE(pictures);
    const auto picture = std::make_unique<graphics::Picture>();

    fs::remove(directory);
    pictures->save(*picture);
    fs::create_directory(directory);
    pictures->save(*picture);

    EXPECT_EQ(failures.lines(), (std::vector<std::string>{"рисунок не сохранён: " + directory +
                                                          "/picture-1.png: No such file or directory"}));
    EXPECT_FALSE(fs::exists(directory + "/picture-1.png"));
    EXPECT_TRUE(fs::is_regular_file(directory + "/picture-2.png"));
    EXPECT_TRUE(fs::is_regular_file(directory + "/picture-2.svg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2)
        << "no temporary file is left";
}

}  // namespace
}  // namespace ostov::files
