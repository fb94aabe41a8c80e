/*
 * Checks what a user gets from an install or a package by running the real tools in a shell and
 * reading what they print. Nearly every step goes through one helper that runs a command, fails
 * the test on a bad exit and hands back the output, so paths are quoted before they are joined
 * into a command. The package test is a chain: build the archive, work out its name, read its
 * listing and fields, unpack it, then use the unpacked manual pages and binary. Staged and
 * unpacked files go to temporary directories.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// Single quotes keep the shell from expanding anything inside. A quote in the word closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char ch : word) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

// A shell command's standard output; a failure is the test's, and shows the output.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    // The pipe is read to its end before pclose waits for the command, which could otherwise block
    // on a full pipe.
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    const int status = ::pclose(pipe);
    // Not an ASSERT, so the caller still gets the output and goes on. Error text is in it only
    // when the command itself ends in 2>&1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
    return output;
}

// The files (not the folders) under a root, as paths relative to it, sorted.
std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Install, IntoADestdirHoldsTheBinaryTheManualPageAndTheReadmeOnly) {
    const TemporaryDirectory directory;
    const fs::path destdir = directory.path() / "stage";
    // DESTDIR goes in front of the prefix, so the files land in stage/opt/ostov and not in /opt.
    run("DESTDIR=" + quoted(destdir.string()) + " cmake --install " + quoted(OSTOV_BUILD_DIR) +
        " --prefix /opt/ostov 2>&1");
    // In the sorted order of filesUnder; the whole lists are compared, so one extra file fails the
    // test too.
    const std::vector<std::string> expected = {
        "opt/ostov/bin/ostov",
        "opt/ostov/share/doc/ostov/README.md",
        "opt/ostov/share/man/man1/ostov.1",
        "opt/ostov/share/man/ru/man1/ostov.1",
    };
    EXPECT_EQ(filesUnder(destdir), expected);
    EXPECT_EQ(run(quoted((destdir / "opt/ostov/bin/ostov").string()) + " --version"), run(OSTOV_BINARY " --version"));
}

// The .deb of this build, unpacked: its files, its dependencies, and its binary in a terminal.
TEST(Package, TheDebHoldsTheFilesDependsOnTheLinkedLibrariesAndRuns) {
    const TemporaryDirectory directory;
    run("cpack -G DEB --config " + quoted(std::string(OSTOV_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
        quoted((directory.path() / "package").string()) + " 2>&1");
    std::string version = run(OSTOV_BINARY " --version");  // "ostov 0.1.0\n"
    // Drops the six characters of "ostov " and the line end: of 12 characters, 5 are kept from
    // position 6, "0.1.0".
    version = version.substr(6, version.size() - 7);
    std::string architecture = run("dpkg --print-architecture");
    architecture.pop_back();
    const fs::path deb = directory.path() / "package" / ("ostov_" + version + "_" + architecture + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << deb;

    const std::string contents = run("dpkg-deb -c " + quoted(deb.string()));
    // The space before and the line end after make the whole path match, not a part of a longer
    // one.
    for (const std::string_view file : {" ./usr/bin/ostov\n", " ./usr/share/man/man1/ostov.1\n",
                                        " ./usr/share/man/ru/man1/ostov.1\n", " ./usr/share/doc/ostov/README.md\n"}) {
        EXPECT_NE(contents.find(file), std::string::npos) << file << " is not in\n" << contents;
    }
    const std::string depends = run("dpkg-deb -f " + quoted(deb.string()) + " Depends");
    // The space after each name keeps libc6 from matching a longer name such as libc6-dev.
    for (const std::string_view library : {"libc6 ", "libstdc++6 ", "libdeflate0 ", "zlib1g "}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " is not in " << depends;
    }
    const std::string info = run("dpkg-deb --info " + quoted(deb.string()));
    EXPECT_NE(info.find(" Depends: " + depends), std::string::npos) << info;

    const fs::path root = directory.path() / "root";
    run("dpkg-deb -x " + quoted(deb.string()) + " " + quoted(root.string()));
    // The English page where man looks first, the Russian one for a Russian locale, each without a warning.
    for (const std::string_view page : {"usr/share/man/man1/ostov.1", "usr/share/man/ru/man1/ostov.1"}) {
        // The order of redirections matters: errors go to the pipe first, then the page itself is
        // thrown away, so only warnings are left to compare with "".
        EXPECT_EQ(run("LC_ALL=C.UTF-8 man --warnings -l " + quoted((root / page).string()) + " 2>&1 >/dev/null"), "")
            << page;
    }
    // Points man at the unpacked tree, so a page installed on the system can't answer instead.
    const std::string manPath = "MANPATH=" + quoted((root / "usr/share/man").string());
    EXPECT_NE(run(manPath + " LC_ALL=C.UTF-8 MANWIDTH=80 man ostov").find("find the minimum spanning tree"),
              std::string::npos);
    EXPECT_NE(run(manPath + " LC_ALL=C.UTF-8 MANWIDTH=80 man -L ru ostov").find("поиск минимального"),
              std::string::npos);
    PtySession session({.program = (root / "usr/bin/ostov").string()});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    EXPECT_EQ(session.modes(), session.modesBefore());
}

// The lines of a command's output, as a set.
std::set<std::string> linesOf(const std::string& command) {
    std::istringstream output(run(command));
    std::set<std::string> lines;
    for (std::string line; std::getline(output, line);) lines.insert(line);
    return lines;
}

// What `make run` installs builds and runs the program, and nothing that only the tests or the
// package need.
TEST(InstallDeps, TheRunSetHoldsNoPackageOfAnotherSet) {
    const std::string script = quoted(std::string(OSTOV_SOURCE_DIR) + "/scripts/install-deps");
    const std::set<std::string> runSet = linesOf(script + " --list run");
    EXPECT_EQ(runSet, (std::set<std::string>{"cmake", "g++", "libdeflate-dev", "libncurses-dev", "make", "pkg-config",
                                             "zlib1g-dev"}));
    const std::set<std::string> sets = linesOf(script + " --sets");
    // Makes sure the loop below has sets to compare with.
    EXPECT_TRUE(sets.contains("test") && sets.contains("package"));
    for (const std::string& set : sets) {
        if (set == "run") continue;
        const std::set<std::string> packages = linesOf(script + " --list " + quoted(set));
        // An empty list would pass the inner loop without checking anything.
        EXPECT_FALSE(packages.empty()) << set;
        for (const std::string& package : packages) {
            EXPECT_FALSE(runSet.contains(package)) << package << " is in the run set and in " << set;
        }
    }
}

}  // namespace
}  // namespace ostov::e2e
