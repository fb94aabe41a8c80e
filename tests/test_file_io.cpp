/*
 * Checks file reading, pass-line scanning, report appending, failure listing and picture saving
 * against real files in scratch directories. Most tests walk a table of cases, with a trace naming
 * the case that failed. Trouble at opening comes back as an error whose one line is compared
 * whole. Trouble while saving goes instead into the RunFailures given at opening, which the test
 * reads after the saves. That object is therefore declared before the report or the pictures that
 * use it, so that it outlives them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/run_failures.h"
#include "files/image_files.h"
#include "files/report_file.h"
#include "files/text_file.h"
#include "graphics/drawing.h"
#include "report/pass_lines.h"
#include "support/scratch_directory.h"

namespace ostov::files {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScratchDirectory;

TEST(TextFile, IsReadWholeOrSaysWhyNotInOneLine) {
    const ScratchDirectory directory;
    struct Case {
        std::string what;
        std::string path;
        // Presence picks the branch, not the value: the empty file has size 0 and still counts as
        // read.
        std::optional<std::size_t> size;  // read: its size; else the error's line
        std::string error;
    };
    // One byte over the limit must be refused, while the case of exactly MaxTextFileSize must be
    // read, so the limit itself is inclusive.
    const std::string big = directory.sized("big.txt", MaxTextFileSize + 1);
    const std::string missing = directory.name("missing.txt");
    const Case cases[] = {
        {"a small file", directory.file("graph.txt", "3\n1 2 5\n"), 8, ""},
        {"an empty file", directory.file("empty.txt", ""), 0, ""},
        {"a file of the largest size", directory.sized("largest.txt", MaxTextFileSize), MaxTextFileSize, ""},
        {"a byte more", big, std::nullopt, big + ": файл больше 16 МиБ"},
        {"a missing file", missing, std::nullopt, missing + ": нет такого файла или каталога"},
        {"a directory", directory.path().string(), std::nullopt, directory.path().string() + ": это каталог"},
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
    // The sizes above would not notice changed bytes, so the text of one file is compared too. It
    // is the file that the first case wrote under this name.
    EXPECT_EQ(*readTextFile(directory.name("graph.txt")), "3\n1 2 5\n");
}

TEST(PassLines, FindTheHighestNumberOfALineThatBeginsThePassCommentWhereverTheChunksBreak) {
    struct Case {
        std::string what;
        std::string text;
        uint32_t highest;
    };
    // A line counts only if it starts with the exact comment, has nothing but digits for its
    // number and a comma right after them. A number past the largest is ignored, not clamped: in
    // the last case 1000000000 and the twenty nines, too long even for 64 bits, leave 2 as the
    // answer.
    const Case cases[] = {
        {"no text", "", 0},
        {"no pass line", "3\n1 2 5\n# Сумма длин ребер = 5\n", 0},
        {"the highest, not the last", "# Проход 3, 2024\n# Проход 12, 2024\n# Проход 5, 2024\n", 12},
        {"at the end, with no line end", "1\n\n# Проход 9,", 9},
        {"CR LF line ends, leading zeros", "# Проход 4,\r\n# Проход 007, x\r\n", 7},
        {"the largest number taken", "# Проход 999999999, x\n", PassLines::MaxPassNumber},
        {"only lines of that very shape",
         "x # Проход 40,\n# Проход 41\n# Проход ,\n#  Проход 42,\n# Проход 7x,\n# проход 43,\n"
         "# Проход -44,\n# Проход 1000000000,\n# Проход 99999999999999999999,\n# Проход 2,\n",
         2},
    };
    for (const Case& c : cases) {
        // The first chunk size takes the whole text at once, and its + 1 keeps the step above zero
        // for the empty text. Chunks of 1 split even the two bytes of a Cyrillic letter, and
        // chunks of 7 break the lines at shifting places, so the scanner has to carry its state
        // from one feed to the next.
        for (const std::size_t chunk : {c.text.size() + 1, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", in chunks of " << chunk);
            PassLines lines;
            // The last chunk may be shorter, as substr stops at the end of the text: 16 bytes in
            // chunks of 7 are fed as 7, 7 and 2.
            for (std::size_t at = 0; at < c.text.size(); at += chunk)
                lines.feed(std::string_view(c.text).substr(at, chunk));
            EXPECT_EQ(lines.highest(), c.highest);
        }
    }
}

TEST(ReportFile, CountsOnFromTheHighestPassOfTheFileItOpens) {
    const ScratchDirectory directory;
    struct Case {
        std::string what;
        std::string path;
        uint32_t lastPass;
    };
    // Larger than one chunk of reading, the highest pass in the last one.
    std::string large = "# Проход 3, 2024-09-02 08:30:00\n" + std::string(200000, '#') + "\n# Проход 11, x\n";
    // The file of two runs holds three pass lines numbered 1, 1 and 2 and must give 2, so it is
    // the highest number that counts, not how many lines there are. A new file and a device that
    // reads as empty both start from 0.
    const Case cases[] = {
        {"a new file", directory.name("new.txt"), 0},
        {"a file of two runs", directory.file("two.txt", "# Проход 1, a\n1\n\n# Проход 1, b\n1\n\n# Проход 2, b\n"), 2},
        {"a large file", directory.file("large.txt", large), 11},
        {"a device", "/dev/null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFailures failures;
        const auto report = ReportFile::open(c.path, failures);
        ASSERT_TRUE(report) << report.error().line();
        EXPECT_EQ(report->lastPass(), c.lastPass);
    }
}

// Another run holding the lock is writing its record: ours waits for it, then goes after it.
TEST(ReportFile, AppendsUnderAnExclusiveLock) {
    const ScratchDirectory directory;
    const std::string path = directory.file("report.txt", "");
    RunFailures failures;
    auto report = ReportFile::open(path, failures);
    ASSERT_TRUE(report);
    // A flock lock belongs to the open file description, so this separate open stands in for
    // another process. A descriptor duplicated from the report's own would share its lock and hold
    // nothing back.
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const std::string ours = "# Проход 2, ours\n1\n# Сумма длин ребер = 0\n\n";
    const std::string theirs = "# Проход 1, theirs\n1\n# Сумма длин ребер = 0\n\n";
    // The append blocks until the lock is released, and this thread is the one that releases it,
    // so a direct call here would never return.
    std::thread appending([&] { report->append(2, ours); });
    // Time for the append to reach the lock. If the thread starts later than this, the file is
    // still empty, so a slow machine cannot fail the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(path), "") << "written while another held the lock";
    // Written before the unlock, so this record must come first. Ours has to land after it, at the
    // end the file has by then, not at the end it had when opened.
    ASSERT_EQ(::write(other, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
    ::flock(other, LOCK_UN);
    // Both the file and the failures may still be changing until the append is over, so neither is
    // read before the join.
    appending.join();
    ::close(other);
    EXPECT_EQ(readFile(path), theirs + ours);
    EXPECT_TRUE(failures.lines().empty());
}

// A record goes only to the file that the path still names; else nowhere, and that is told.
TEST(ReportFile, SavesNothingOnceThePathNamesAnotherFileOrNone) {
    struct Case {
        std::string what;
        // Runs between opening and appending, when the report already holds its file and only the
        // name in the directory changes.
        std::function<void(const ScratchDirectory&, const std::string&)> change;
        bool saved;
    };
    const Case cases[] = {
        {"left alone", [](const ScratchDirectory&, const std::string&) {}, true},
        {"moved away",
         [](const ScratchDirectory& d, const std::string& path) { fs::rename(path, d.name("moved.txt")); }, false},
        {"removed", [](const ScratchDirectory&, const std::string& path) { fs::remove(path); }, false},
        {"replaced by another file",
         [](const ScratchDirectory& d, const std::string& path) { fs::rename(d.file("other.txt", ""), path); }, false},
        {"replaced by a link to another file",
         [](const ScratchDirectory& d, const std::string& path) {
             // A symlink cannot be made over an existing name, so the old file goes first. The
             // rename in the case above needs no such step, since it replaces its target.
             fs::remove(path);
             fs::create_symlink(d.file("other.txt", ""), path);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory directory;
        const std::string path = directory.file("report.txt", "");
        RunFailures failures;
        auto report = ReportFile::open(path, failures);
        ASSERT_TRUE(report);
        c.change(directory, path);
        report->append(3, "# Проход 3, x\n");
        if (c.saved) {
            EXPECT_TRUE(failures.lines().empty());
            EXPECT_EQ(readFile(path), "# Проход 3, x\n");
        } else {
            EXPECT_EQ(failures.lines(),
                      (std::vector<std::string>{"отчёт не сохранён: " + path + ", проход 3: файл удалён или заменён"}));
            // The failure line alone would not show that nothing was written. The moved file,
            // which the report still has open, and the file now under the old name must both be
            // empty.
            for (const fs::directory_entry& file : fs::directory_iterator(directory.path())) {
                // The size of a link is that of the file it leads to, and that file lies in the
                // same directory and is checked as an entry of its own.
                if (!file.is_symlink()) {
                    EXPECT_EQ(file.file_size(), 0u) << file.path() << " was written";
                }
            }
        }
    }
}

// Reports and repairs count as one group here: the repair added between passes 1 and 2 stays
// between them, while the pictures, added third and fifth, move to the front.
TEST(RunFailures, TellThePicturesFirstThenTheReportEachKindInTheOrderItHappened) {
    RunFailures failures;
    failures.add(RunFailures::Kind::Report, {"r.txt, проход 1", "No space left on device"});
    failures.add(RunFailures::Kind::ReportRepaired, {"r.txt", "оборванная запись прохода 1 удалена"});
    failures.add(RunFailures::Kind::Picture, {"d/picture-1.png", "Permission denied"});
    failures.add(RunFailures::Kind::Report, {"r.txt, проход 2", "No space left on device"});
    failures.add(RunFailures::Kind::Picture, {"d/picture-2.png", "No such file or directory"});
    EXPECT_EQ(failures.lines(), (std::vector<std::string>{
                                    "рисунок не сохранён: d/picture-1.png: Permission denied",
                                    "рисунок не сохранён: d/picture-2.png: No such file or directory",
                                    "отчёт не сохранён: r.txt, проход 1: No space left on device",
                                    "отчёт r.txt: оборванная запись прохода 1 удалена",
                                    "отчёт не сохранён: r.txt, проход 2: No space left on device",
                                }));
    EXPECT_TRUE(RunFailures().lines().empty());
}

TEST(ImageFiles, OpenOnlyInAWritableDirectory) {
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
        {"a missing one", missing, missing + ": нет такого файла или каталога"},
        {"a file", file, file + ": это не каталог"},
    };
    // The superuser may write anywhere.
    if (::geteuid() != 0) {
        const std::string readOnly = directory.name("read-only");
        fs::create_directory(readOnly);
        // Replaces all the permissions, so nobody has the right to write. The directory can still
        // be read and entered, which leaves the missing write permission as the only reason to
        // refuse it.
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"a read-only directory", readOnly, readOnly + ": нет прав доступа"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFailures failures;
        const auto opened = ImageFiles::open(c.path, failures);
        // An empty string stands for success, so one comparison catches both an unexpected failure
        // and an unexpected opening.
        EXPECT_EQ(opened ? "" : opened.error().line(), c.error);
    }
}

// Each file of a picture is tried on its own: one that cannot take its name (a directory has it) is named
// at the end, the other is written, and the next picture has the next number.
TEST(ImageFiles, EachFileIsTriedOnItsOwnAndEachFailureIsKeptForTheEnd) {
    const std::vector<std::vector<std::string>> cases = {
        {"picture-1.png"},
        {"picture-1.svg"},
        {"picture-1.png", "picture-1.svg"},
    };
    for (const std::vector<std::string>& blocked : cases) {
        SCOPED_TRACE(::testing::PrintToString(blocked));
        const ScratchDirectory scratch;
        const std::string directory = scratch.name("pictures");
        fs::create_directory(directory);
        RunFailures failures;
        auto pictures = ImageFiles::open(directory, failures);
        ASSERT_TRUE(pictures);
        const auto picture = std::make_unique<graphics::Drawing>();

        std::vector<std::string> failed;
        for (const std::string& name : blocked) {
            // A regular file cannot take the place of a directory, even for the superuser, so this
            // failure needs no check of the user as the read-only case does.
            fs::create_directory(directory + "/" + name);
            failed.push_back("рисунок не сохранён: " + directory + "/" + name + ": это каталог");
        }
        pictures->save(*picture);
        // The second save shows that the number moves on even when both files of the first picture
        // failed.
        pictures->save(*picture);

        EXPECT_EQ(failures.lines(), failed);
        for (const char* name : {"picture-1.png", "picture-1.svg", "picture-2.png", "picture-2.svg"}) {
            const bool wasBlocked = std::find(blocked.begin(), blocked.end(), name) != blocked.end();
            EXPECT_EQ(fs::is_regular_file(directory + "/" + name), !wasBlocked) << name;
        }
        // Blocked names count too: with picture-1.png taken by a directory, that directory and the
        // three written files make 4. A fifth entry would be a leftover.
        EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 4)
            << "no temporary file is left";
    }
}

// The pictures go to the directory opened at the start, whatever its name comes to mean.
TEST(ImageFiles, GoToTheDirectoryOpenedWhereverItsNameLeads) {
    struct Case {
        std::string what;
        // Changes the pictures' directory; where the pictures are then found ("" for nowhere).
        std::function<std::string(const ScratchDirectory&, const std::string&)> change;
        std::string error;  // the reason each save fails for, or ""
    };
    const Case cases[] = {
        {"moved",
         [](const ScratchDirectory& s, const std::string& d) {
             fs::rename(d, s.name("moved"));
             return s.name("moved");
         },
         ""},
        {"swapped for a link",
         [](const ScratchDirectory& s, const std::string& d) {
             fs::rename(d, s.name("moved"));
             fs::create_directory(s.name("target"));
             // The old name now leads to the target, so a save that looked the path up again would
             // put its files there.
             fs::create_directory_symlink(s.name("target"), d);
             return s.name("moved");
         },
         ""},
        {"removed and made again",
         [](const ScratchDirectory&, const std::string& d) {
             // The new directory has the same name but is not the one that was opened. Files can
             // no longer be created in the removed one, so each save fails, and the new one must
             // stay empty.
             fs::remove(d);
             fs::create_directory(d);
             return std::string();
         },
         "нет такого файла или каталога"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory scratch;
        const std::string directory = scratch.name("pictures");
        fs::create_directory(directory);
        RunFailures failures;
        auto pictures = ImageFiles::open(directory, failures);
        ASSERT_TRUE(pictures);
        const std::string found = c.change(scratch, directory);
        const auto picture = std::make_unique<graphics::Drawing>();
        pictures->save(*picture);
        pictures->save(*picture);

        std::vector<std::string> failed;
        if (!c.error.empty()) {
            // The failures name the path as it was given at opening, PNG before SVG for each
            // picture, and the number goes on to 2 although nothing of picture 1 was saved.
            for (const char* name : {"/picture-1.png: ", "/picture-1.svg: ", "/picture-2.png: ", "/picture-2.svg: "}) {
                failed.push_back("рисунок не сохранён: " + directory + name + c.error);
            }
        }
        EXPECT_EQ(failures.lines(), failed);
        // Every picture where it was meant to go, and nothing anywhere else.
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(scratch.path())) {
            if (!file.is_regular_file() || file.is_symlink()) continue;
            // With nowhere to be found, the expected parent is an empty path, which no file here
            // has, so a single picture written anywhere fails the case.
            EXPECT_EQ(file.path().parent_path(), found) << file.path();
        }
        if (!found.empty()) {
            for (const char* name : {"/picture-1.png", "/picture-1.svg", "/picture-2.png", "/picture-2.svg"}) {
                EXPECT_TRUE(fs::is_regular_file(found + name)) << name;
            }
            // The four names checked above are the whole content, so no temporary file is left in
            // the directory that was moved.
            EXPECT_EQ(std::distance(fs::directory_iterator(found), fs::directory_iterator()), 4);
        }
    }
}

}  // namespace
}  // namespace ostov::files
