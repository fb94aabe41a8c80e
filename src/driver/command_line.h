#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/language.h"
#include "driver/pass_options.h"

namespace ostov {

enum class Command { Run, Help, Version, Invalid };

// What the command line asks for, checked for its form only: whether a
// value names a real mode, directory or file is for the caller to say.
struct CommandLine {
    Command command = Command::Run;
    std::string error;  // for Invalid: one line saying what is wrong
    std::optional<std::string> graphicsMode;
    std::optional<std::string> savePicturesDirectory;
    std::vector<std::string> graphFiles;  // in the order given
    std::optional<std::string> saveReportFile;
    PassOptions pass;  // the flags (--quiz among them), and the values of --method, --start, --random and --seed
    std::optional<Language> language;  // --lang
    bool plain = false;                // --plain: the dialog as lines of words
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The language that --lang names on the command line, looked for before it
// is read, so that its errors and help are told in that language; nothing
// where none is named or the name is wrong (which reading it then tells).
std::optional<Language> languageAsked(int argc, const char* const* argv);
// The same of a link's options ("lang=en").
std::optional<Language> languageAskedInLink(const std::vector<std::string>& parameters);

// The options of the page's link, its query's parameters decoded: "quiz",
// "random=8" are the command line's --quiz and --random=8, read the same
// way with the same errors. The options that name files or the terminal
// (--graph, --save-report, --save-pictures, --graphics) are refused: the page
// has its buttons instead; and --plain, as the page's text is read out as it is.
CommandLine parseLinkOptions(const std::vector<std::string>& parameters);

std::string_view usageText();
std::string_view versionText();

}  // namespace ostov
