#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

// The options answer on the standard streams and leave the terminal alone, even when run in one.
TEST(CommandLine, OptionsAnswerWithoutTouchingTheTerminal) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string_view outputHas;  // empty: nothing on standard output
        std::string_view errorsHas;  // empty: nothing on standard error
        bool hinted = true;          // a usage error, followed by the hint to --help; a file error is not
    };
    const Case cases[] = {
        {{"--help"}, 0, "--version", ""},
        // With none there is no display at all, and the help says what follows.
        {{"-h"}, 0, "none (без\n                           дисплея: первый же рисунок завершает программу\n", ""},
        {{"-h", "--later"}, 2, "", "--later"},
        {{"--version"}, 0, "ostov ", ""},
        {{"--bogus"}, 2, "", "--bogus"},
        {{"--help", "--later"}, 2, "", "--later"},
        {{"--graphics"}, 2, "", "--graphics"},
        {{"--graphics=paint"}, 2, "", "paint"},
        {{"--palette", "x"}, 2, "", "«x»"},
        {{"--palette"}, 2, "", "--palette"},
        // Nothing of an argument can act on the terminal.
        {{"--bogus\x1b]2;TITLE\a"}, 2, "", "«--bogus\\x1B]2;TITLE\\x07»"},
        {{"--graphics=\x1b[31mred"}, 2, "", "«\\x1B[31mred»"},
        {{"--save-pictures", "/nonexistent/\x1b[2J"}, 2, "", "/nonexistent/\\x1B[2J", false},
        {{"--graphics", "kitty", "--graphics", "sixel"}, 2, "", "--graphics"},
        {{"--save-pictures", "/dev/null"}, 2, "", "/dev/null", false},
        {{"--save-pictures=/nonexistent/pictures"}, 2, "", "/nonexistent/pictures", false},
        {{"--graphics=symbols", "--help"}, 0, "--save-pictures", ""},
        {{"--graph"}, 2, "", "--graph"},
        {{"--graph="}, 2, "", "--graph"},
        {{"--save-report"}, 2, "", "--save-report"},
        {{"--save-report", "a.txt", "--save-report=b.txt"}, 2, "", "--save-report"},
        // The files are the run's: an answer does not look at them.
        {{"--graph", "/nonexistent/graphs.txt", "--graph=/nonexistent/more.txt", "--help"}, 0, "--save-report", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ostov " << testing::PrintToString(c.arguments));
        const PipedRun run = runPiped(c.arguments, "");
        EXPECT_EQ(run.status, ExitStatus::exited(c.exitCode));
        if (c.outputHas.empty()) {
            EXPECT_EQ(run.output, "");
        } else {
            EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
        }
        if (c.errorsHas.empty()) {
            EXPECT_EQ(run.errors, "");
        } else {
            // The error names the argument on its first line.
            EXPECT_NE(run.errors.substr(0, run.errors.find('\n')).find(c.errorsHas), std::string::npos) << run.errors;
            EXPECT_EQ(run.errors.ends_with("\nПодробнее: ostov --help\n"), c.hinted) << run.errors;
        }

        PtySession session({.arguments = c.arguments});
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(c.exitCode));
        EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << "escape bytes in: " << session.output();
        EXPECT_EQ(session.modes(), session.modesBefore());
    }
}

// The help and the command line's errors are told in the language chosen: by the locale's variables, or by
// --lang, found wherever it stands.
TEST(CommandLine, TheHelpAndTheErrorsSpeakTheLanguageChosen) {
    const TemporaryDirectory directory;
    const std::string underAFile = directory.file("file.txt", "") + "/x";
    struct Case {
        std::vector<std::string> variables;
        std::vector<std::string> arguments;
        int exitCode;
        std::string_view outputStarts;
        std::string errors;
    };
    const Case cases[] = {
        {{"LANG=en_US.UTF-8"}, {"--help"}, 0, "Usage: ostov [--graphics MODE] [--save-pictures DIR]\n", ""},
        {{"LANG=C.UTF-8", "LANGUAGE=en"}, {"-h"}, 0, "Usage: ostov", ""},
        {{"LANG=en_US.UTF-8"}, {"--help", "--lang", "ru"}, 0, "Использование: ostov", ""},
        {{}, {"--bogus", "--lang=en"}, 2, "", "ostov: unknown option '--bogus'\nMore: ostov --help\n"},
        {{"LC_ALL=en_US.UTF-8"},
         {"--start", "61"},
         2,
         "",
         "ostov: option '--start' takes a vertex number from 1 to 60, not '61'\nMore: ostov --help\n"},
        {{}, {"--lang", "fr"}, 2, "", "ostov: неизвестный язык «fr» (возможны ru, en)\nПодробнее: ostov --help\n"},
        {{"LANG=en_US.UTF-8"},
         {"--lang=fr"},
         2,
         "",
         "ostov: unknown language 'fr' (one of ru, en)\nMore: ostov --help\n"},
        {{"LANG=en_US.UTF-8"},
         {"--save-report", underAFile},
         2,
         "",
         "ostov: --save-report: " + underAFile + ": not a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.variables) << " ostov "
                                        << testing::PrintToString(c.arguments));
        const PipedRun run = runPiped(c.arguments, "", ColourMode::TrueColour, PipedOutput::Pipe, c.variables);
        EXPECT_EQ(run.status, ExitStatus::exited(c.exitCode));
        EXPECT_TRUE(run.output.starts_with(c.outputStarts)) << run.output;
        EXPECT_EQ(run.errors, c.errors);
    }
}

// An answer that cannot be written is no success: it ends with 71 and says why, as a run's failed write does.
// A closed standard output is /dev/null to the program, where every answer goes.
TEST(CommandLine, AnAnswerThatCannotBeWrittenExits71) {
    struct Case {
        PipedOutput output;
        int exitCode;
        std::string_view errors;
    };
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"-h"}, {"--version"}}) {
        for (const Case& c :
             {Case{PipedOutput::DeviceFull, 71, "ostov: запись в стандартный вывод: на диске нет места\n"},
              Case{PipedOutput::Closed, 0, ""}}) {
            SCOPED_TRACE(testing::Message() << "ostov " << testing::PrintToString(arguments) << " to "
                                            << (c.output == PipedOutput::Closed ? "closed" : "/dev/full"));
            const PipedRun run = runPiped(arguments, "", ColourMode::TrueColour, c.output);
            EXPECT_EQ(run.status, ExitStatus::exited(c.exitCode));
            EXPECT_EQ(run.errors, c.errors);
        }
    }
}

// A path that an option names and that cannot be used is a file error, the same for every option:
// "ostov: OPTION: PATH: reason", one wording per reason, and no hint (the command line itself is right).
TEST(CommandLine, EveryPathThatCannotBeUsedFailsInOneShape) {
    const TemporaryDirectory directory;
    const std::string underAFile = directory.file("file.txt", "") + "/x";
    for (const std::string_view option : {"--save-pictures", "--save-report", "--graph"}) {
        SCOPED_TRACE(option);
        const PipedRun run = runPiped({std::string(option), underAFile}, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2));
        EXPECT_EQ(run.errors, "ostov: " + std::string(option) + ": " + underAFile + ": это не каталог\n");
        EXPECT_EQ(run.output, "");
    }
}

// The reasons a user meets with devices, FIFOs and names are told in Russian, and a word or a name holding a
// control that would reorder the line shows it as its code point, so that the line reads as written.
TEST(CommandLine, EveryReasonIsRussianAndNothingReordersTheLine) {
    const TemporaryDirectory directory;
    const std::string fifo = directory.name("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string longName = directory.name(std::string(300, 'x'));
    const std::string reordering = directory.file("reordering.txt",
                                                  "3\xE2\x80\xAE"
                                                  "21\n");
    const std::string renamed = directory.name("report\xE2\x80\xAEtxt.exe");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        // No controlling terminal: the piped run has none.
        {{"--graph", "/dev/tty"}, "ostov: --graph: /dev/tty: нет такого устройства или адреса"},
        // Nobody reads the FIFO.
        {{"--save-report", fifo}, "ostov: --save-report: " + fifo + ": нет такого устройства или адреса"},
        {{"--graph", longName}, "ostov: --graph: " + longName + ": слишком длинное имя файла"},
        {{"--save-pictures", longName}, "ostov: --save-pictures: " + longName + ": слишком длинное имя файла"},
        {{"--graph", reordering},
         "ostov: --graph: " + reordering + ":1: «3\\u202E21» — не целое неотрицательное число"},
        {{"--graph", renamed},
         "ostov: --graph: " + directory.name("report\\u202Etxt.exe") + ": нет такого файла или каталога"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ostov " << testing::PrintToString(c.arguments));
        const PipedRun run = runPiped(c.arguments, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2));
        EXPECT_EQ(run.errors, c.error + "\n");
        EXPECT_EQ(run.output, "");
    }
}

}  // namespace
}  // namespace ostov::e2e
