#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// The traced graph as a graph file: the keys of TracedGraphKeys, one edge written the other way round.
constexpr std::string_view TracedGraphFile = "# the traced graph\n3\n1 2 5\n3 1 7\n2 3 4\n";
bool showsCountBox(const VirtualScreen& screen) {
    return screen.text(16, 11, 47) == " ║ Введите количество вершин в графе :        ║" &&
           screen.cursor() == CellPosition{56, 11};
}

bool showsContinueMenu(const VirtualScreen& screen) {
    return continueMenuScreen().textShown(screen) && screen.cursor() == ContinueMenuCursor;
}

// Where two screens differ, cell by cell, in text or colour.
testing::AssertionResult sameScreen(const VirtualScreen& fed, const VirtualScreen& typed) {
    for (int row = 1; row <= typed.rows(); ++row) {
        for (int column = 1; column <= typed.columns(); ++column) {
            // A blank shows only its background.
            const bool blank = typed.text(column, row, 1) == " ";
            if (fed.text(column, row, 1) != typed.text(column, row, 1) ||
                (!blank && fed.foreground(column, row) != typed.foreground(column, row)) ||
                fed.background(column, row) != typed.background(column, row)) {
                return testing::AssertionFailure() << "they differ at " << column << "," << row << "\nfed:\n"
                                                   << fed.dump() << "typed:\n"
                                                   << typed.dump();
            }
        }
    }
    if (fed.cursor() != typed.cursor()) return testing::AssertionFailure() << "the cursors differ";
    return testing::AssertionSuccess();
}

// A file's graph is typed by the program: the dialog ends on the very screen of the typed graph (the frames
// on the way are compared one by one in-process), and the keyboard takes over at the draw prompt.
TEST(GraphFiles, TheTracedPassFromAFileShowsTheScreensOfTheTypedPass) {
    const TemporaryDirectory directory;
    const std::string graph = directory.file("traced.txt", TracedGraphFile);
    PtySession typed;
    EXPECT_TRUE(typeToDrawPrompt(typed, TracedGraphKeys));
    PtySession fed({.arguments = {"--graph", graph}});
    EXPECT_TRUE(typeToDrawPrompt(fed, "\r"));
    EXPECT_TRUE(sameScreen(fed.screen(), typed.screen()));

    fed.send("\r");
    ASSERT_TRUE(fed.waitUntil("the picture of the graph", showsTracedPicture));
    fed.send(" ");
    ASSERT_TRUE(fed.waitUntil("the report under the tree's draw prompt", showsDrawPrompt));
    EXPECT_EQ(fed.screen().text(24, 2, 25), "Ребро {2,3} имеет длину 4");
    EXPECT_EQ(fed.screen().text(24, 3, 25), "Ребро {2,1} имеет длину 5");
    EXPECT_EQ(fed.screen().text(24, 4, 20), "Сумма длин ребер = 9");
    fed.send("\x1b");
    ASSERT_TRUE(fed.waitUntil("the continue menu", showsContinueMenu));
    fed.send("\x1b");
    EXPECT_EQ(fed.waitExit(), ExitStatus::exited(0));
}

TEST(GraphFiles, TwoGraphsInOneFileGiveTwoPassesThenGraphsAreTyped) {
    const TemporaryDirectory directory;
    const std::string graphs = directory.file("two.txt", "2\n1 2 3\n\n# the second\n3\n1 2 1\n3 2 1\n");
    PtySession session({.arguments = {"--graph", graphs}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    struct Pass {
        std::string_view totalRow;
        int row;
    };
    for (const Pass pass : {Pass{"Сумма длин ребер = 3", 3}, Pass{"Сумма длин ребер = 2", 4}}) {
        SCOPED_TRACE(pass.totalRow);
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("the draw prompt of the graph", showsDrawPrompt));
        session.send("\x1b");
        ASSERT_TRUE(session.waitUntil("the report under the tree's draw prompt", showsDrawPrompt));
        ASSERT_TRUE(session.waitForText(24, pass.row, pass.totalRow));
        session.send("\x1b");
        ASSERT_TRUE(session.waitUntil("the continue menu", showsContinueMenu));
    }
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the count box, waiting for typing", showsCountBox));
    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
}

// Nothing of a bad file reaches the dialog: the terminal is not touched, and the one line names the place.
TEST(GraphFiles, ABadFileExits2WithItsLineAndAnUntouchedTerminal) {
    const TemporaryDirectory directory;
    const std::string good = directory.file("good.txt", TracedGraphFile);
    const std::string loop = directory.file("loop.txt", "# a loop\n3\n1 2 5\n2 2 1\n");
    const std::string empty = directory.file("empty.txt", "# nothing yet\n");
    const std::string missing = directory.name("missing.txt");
    // A word that would retitle the terminal, recolour it and write its clipboard.
    const std::string controls = directory.file("controls.txt", "3\x1b[31mRED\x1b]2;TITLE\a\x1b]52;c;cHdu\a\n");
    const std::string joined = directory.file("joined.txt",
                                              "2\n1 2 3\n\xEF\xBB\xBF"
                                              "3\n1 2 1\n");
    const std::string noBreak = directory.file("nbsp.txt",
                                               "3\n1 2\xC2\xA0"
                                               "5\n");
    const std::string report = directory.name("report.txt");
    const std::string fifo = directory.name("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string circle = directory.name("circle.txt");
    fs::create_symlink(circle, circle);
    // A name that would retitle the terminal.
    const std::string titled = directory.name("a\x1b]2;X\a.txt");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--graph", loop}, "ostov: --graph: " + loop + ":4: петля: ребро из вершины 2 в неё же"},
        {{"--graph=" + good, "--graph", loop, "--save-report", report},
         "ostov: --graph: " + loop + ":4: петля: ребро из вершины 2 в неё же"},
        {{"--graph", empty}, "ostov: --graph: " + empty + ": в файле нет ни одного графа"},
        // No writer: nothing to wait for.
        {{"--graph", fifo}, "ostov: --graph: " + fifo + ": в файле нет ни одного графа"},
        {{"--graph", controls},
         "ostov: --graph: " + controls +
             ":1: «3\\x1B[31mRED\\x1B]2;TITLE\\x07\\x1B]52;c;cHdu\\x07» — не целое неотрицательное число"},
        {{"--graph", joined}, "ostov: --graph: " + joined + ":3: знак порядка байтов в середине файла"},
        {{"--graph", noBreak},
         "ostov: --graph: " + noBreak +
             ":2: между числами знак U+00A0 (неразрывный пробел): нужен пробел или табуляция"},
        {{"--graph", missing}, "ostov: --graph: " + missing + ": нет такого файла или каталога"},
        {{"--graph", directory.path().string()}, "ostov: --graph: " + directory.path().string() + ": это каталог"},
        {{"--graph", circle}, "ostov: --graph: " + circle + ": слишком много уровней символических ссылок"},
        {{"--graph", good + "/more.txt"}, "ostov: --graph: " + good + "/more.txt: это не каталог"},
        {{"--graph", titled},
         "ostov: --graph: " + directory.name("a\\x1B]2;X\\x07.txt") + ": нет такого файла или каталога"},
        {{"--save-report", titled + "/r.txt"},
         "ostov: --save-report: " + directory.name("a\\x1B]2;X\\x07.txt/r.txt") + ": нет такого файла или каталога"},
        {{"--save-report", directory.name("no/such/dir")},
         "ostov: --save-report: " + directory.name("no/such/dir") + ": нет такого файла или каталога"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ostov " << testing::PrintToString(c.arguments));
        const PipedRun run = runPiped(c.arguments, "\r");
        EXPECT_EQ(run.status, ExitStatus::exited(2));
        EXPECT_EQ(run.errors, c.error + "\n");
        EXPECT_EQ(run.output, "");

        PtySession session({.arguments = c.arguments});
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
        EXPECT_EQ(session.output(), c.error + "\r\n");
        EXPECT_EQ(session.modes(), session.modesBefore());
    }
    EXPECT_FALSE(fs::exists(report)) << "a bad graph file must stop the run before the report is opened";
}

// Files saved with any of the three line ends give the traced pass.
TEST(GraphFiles, LinesEndedByLfCrLfOrALoneCrReadAlike) {
    const TemporaryDirectory directory;
    for (const std::string_view end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        std::string graph;
        for (const std::string_view line : {"# the traced graph", "3", "1 2 5", "3 1 7", "2 3 4"}) {
            graph += std::string(line) + std::string(end);
        }
        const std::string report = directory.name("report.txt");
        fs::remove(report);
        const PipedRun run = runPiped({"--graph", directory.file("traced.txt", graph), "--save-report", report},
                                      "\r" + std::string(BothPictures) + "\x1b");
        EXPECT_EQ(run.status, ExitStatus::exited(0));
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(linesStarting(readFile(report), "# Сумма"), std::vector<std::string>{"# Сумма длин ребер = 9"});
    }
}

// Where a run's memory is limited, as `ulimit -v` limits it.
PipedRun runLimited(long kilobytes, const std::vector<std::string>& arguments, const TemporaryDirectory& directory) {
    std::string command = "ulimit -v " + std::to_string(kilobytes) +
                          "; exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG '" OSTOV_BINARY "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    const std::string output = directory.name("limited.out");
    const std::string errors = directory.name("limited.err");
    command += " </dev/null >'" + output + "' 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? ExitStatus::exited(WEXITSTATUS(status)) : ExitStatus::signalled(WTERMSIG(status)),
            readFile(output), readFile(errors)};
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTOV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OSTOV_ADDRESS_SANITIZER 1
#endif

// The largest file, of 8,388,608 one-vertex graphs, takes little more memory than itself; where the
// memory left cannot hold it, that is told in a line of our own.
TEST(GraphFiles, TheLargestFileRunsInLittleMemoryAndMemoryRunningOutIsTold) {
#ifdef OSTOV_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here allows";
#endif
    const TemporaryDirectory directory;
    std::string ones;
    for (int i = 0; i < 8'388'608; ++i) ones += "1\n";
    const std::string file = directory.file("ones.txt", ones);
    struct Case {
        long kilobytes;
        ExitStatus status;
        std::string errors;
    };
    const Case cases[] = {
        // Read and checked whole, then the input ends at the start menu.
        {200'000, ExitStatus::exited(255), ""},
        // Not even the file's text fits.
        {24'000, ExitStatus::exited(70), "ostov: не хватает памяти\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ulimit -v " << c.kilobytes);
        const PipedRun run = runLimited(c.kilobytes, {"--graph", file}, directory);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.errors);
    }
}

// A pipe whose writer is slow to write, as a shell's --graph <(command) gives: the graph is read as it comes.
TEST(GraphFiles, APipeIsReadAsItsWriterWritesIt) {
    const TemporaryDirectory directory;
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    // The program opens the pipe by name, as /dev/fd/N names it in a shell's child; ours holds its read end.
    const std::string name = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(pipe[0]);
    std::thread writer([fd = pipe[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::string_view graph = "2\n1 2 3\n";
        EXPECT_EQ(::write(fd, graph.data(), graph.size()), static_cast<ssize_t>(graph.size()));
        ::close(fd);
    });
    const std::string report = directory.name("report.txt");
    const PipedRun run =
        runPiped({"--graph", name, "--save-report", report}, "\r" + std::string(BothPictures) + "\x1b");
    writer.join();
    ::close(pipe[0]);
    EXPECT_EQ(run.status, ExitStatus::exited(0)) << run.errors;
    EXPECT_EQ(withoutPassLines(readFile(report)), "2\n1 2 3\n# Ребро {1,2} имеет длину 3\n# Сумма длин ребер = 3\n\n");
}

// From 23 vertices on the screen cannot hold the report; the saved one is whole.
TEST(SavedReports, TheCompleteGraphOn60VerticesKeepsAll59RowsAndTheTotal) {
    const TemporaryDirectory directory;
    // The path 1-2-...-60 is the tree: {i,i+1} weighs i, every other edge more than any of those.
    std::string graph = "60\n";
    for (int u = 1; u <= 60; ++u) {
        for (int v = u + 1; v <= 60; ++v) {
            graph += std::to_string(v) + " " + std::to_string(u) + " " + std::to_string(v == u + 1 ? u : 1000 + u + v) +
                     "\n";
        }
    }
    const std::string report = directory.name("report.txt");
    const PipedRun run = runPiped({"--graph", directory.file("k60.txt", graph), "--save-report", report},
                                  "\r" + std::string(BothPictures) + "\x1b");
    EXPECT_EQ(run.status, ExitStatus::exited(0));
    EXPECT_EQ(run.errors, "");

    std::vector<std::string> rows;
    for (int i = 1; i < 60; ++i) {
        rows.push_back("# Ребро {" + std::to_string(i) + "," + std::to_string(i + 1) + "} имеет длину " +
                       std::to_string(i));
    }
    rows.push_back("# Сумма длин ребер = 1770");
    const std::string saved = readFile(report);
    std::vector<std::string> savedRows = linesStarting(saved, "# Ребро");
    const std::vector<std::string> total = linesStarting(saved, "# Сумма");
    savedRows.insert(savedRows.end(), total.begin(), total.end());
    EXPECT_EQ(savedRows, rows);
    EXPECT_EQ(linesStarting(saved, "# Проход").size(), 1u);
    // The graph itself, as typed: the count and 1770 edges, each at its lower vertex.
    EXPECT_EQ(linesStarting(saved, "60").size(), 1u);
    EXPECT_EQ(saved.find("\n60\n1 2 1\n1 3 1004\n"), saved.find('\n')) << saved.substr(0, 200);
    std::size_t edgeLines = 0;
    for (char ch : saved) edgeLines += ch == '\n';
    EXPECT_EQ(edgeLines, 1 + 1 + 1770 + 60 + 1);  // the pass, the count, the edges, the rows and the blank line
}

TEST(SavedReports, AReportReadBackWithGraphGivesTheSamePassesAndReports) {
    const TemporaryDirectory directory;
    const std::string first = directory.name("first.txt");
    const std::string second = directory.name("second.txt");
    // The traced pass, then a disconnected graph with a weight refused and typed again.
    const std::string pictures(BothPictures);
    const std::string typed =
        std::string(TracedGraphKeys) + pictures + "\r4\r 2\r70000\r8\r0\r0\r4 1 0\r" + pictures + "\x1b";
    const PipedRun typing = runPiped({"--save-report", first}, typed);
    EXPECT_EQ(typing.status, ExitStatus::exited(0));
    const PipedRun reading =
        runPiped({"--graph", first, "--save-report", second}, "\r" + pictures + "\r" + pictures + "\x1b");
    EXPECT_EQ(reading.status, ExitStatus::exited(0));
    EXPECT_EQ(reading.errors, "");

    const std::string report = readFile(first);
    EXPECT_EQ(withoutPassLines(report),
              "3\n1 2 5\n1 3 7\n2 3 4\n# Ребро {2,3} имеет длину 4\n# Ребро {2,1} имеет длину 5\n"
              "# Сумма длин ребер = 9\n\n"
              "4\n1 2 8\n3 4 1\n# Ребро {3,4} имеет длину 1\n# Граф несвязный: остовного дерева нет\n\n");
    EXPECT_EQ(withoutPassLines(readFile(second)), withoutPassLines(report));
    EXPECT_EQ(linesStarting(report, "# Проход 2, ").size(), 1u);
}

// A report saved in English has English comments; a Russian run reads its graphs back and numbers its own
// passes on from the English headings, and an English run from the Russian ones.
TEST(SavedReports, AReportInEnglishIsReadBackAndNumberedOnInEitherLanguage) {
    const TemporaryDirectory directory;
    const std::string report = directory.name("report.txt");
    const std::string pictures(BothPictures);
    const PipedRun english = runPiped({"--lang", "en", "--save-report", report, "--quiz"},
                                      std::string(TracedGraphKeys) + "\x1b" + "1 2\r2 3\r2 1\r" + "\r \x1b",
                                      ColourMode::TrueColour, PipedOutput::Pipe, {"LANG=ru_RU.UTF-8"});
    EXPECT_EQ(english.status, ExitStatus::exited(0));
    EXPECT_EQ(english.errors, "");
    const std::string written = readFile(report);
    ASSERT_EQ(linesStarting(written, "# Pass 1, ").size(), 1u) << written;
    EXPECT_EQ(withoutPassLines(written),
              "3\n1 2 5\n1 3 7\n2 3 4\n# answer: 1 2 - a lighter edge exists\n# answer: 2 3 - right\n"
              "# Edge {2,3} has length 4\n# answer: 2 1 - right\n# Edge {2,1} has length 5\n# Total length = 9\n"
              "# Right first time: 1 of 2\n\n");
    const PipedRun russian = runPiped({"--graph", report, "--save-report", report}, "\r" + pictures + "\x1b");
    EXPECT_EQ(russian.status, ExitStatus::exited(0));
    EXPECT_EQ(russian.errors, "");
    const PipedRun again = runPiped({"--save-report", report}, std::string(TracedGraphKeys) + pictures + "\x1b",
                                    ColourMode::TrueColour, PipedOutput::Pipe, {"LANGUAGE=en", "LANG=C.UTF-8"});
    EXPECT_EQ(again.status, ExitStatus::exited(0));
    const std::string both = readFile(report);
    EXPECT_EQ(linesStarting(both, "# Проход 2, ").size(), 1u) << both;
    EXPECT_EQ(linesStarting(both, "# Pass 3, ").size(), 1u) << both;
    EXPECT_EQ(linesStarting(both, "# Сумма длин ребер = 9").size(), 1u) << both;
    EXPECT_EQ(linesStarting(both, "# Total length = 9").size(), 2u) << both;
}

TEST(SavedReports, AWriteThatFailsIsToldAtTheEndAndTheProgramGoesOn) {
    const std::string pictures(BothPictures);
    const PipedRun run = runPiped({"--save-report", "/dev/full"},
                                  std::string(TracedGraphKeys) + pictures + "\r1\r " + pictures + "\x1b");
    EXPECT_EQ(run.status, ExitStatus::exited(0));
    EXPECT_EQ(run.errors,
              "ostov: отчёт не сохранён: /dev/full, проход 1: на диске нет места\n"
              "ostov: отчёт не сохранён: /dev/full, проход 2: на диске нет места\n");
}

// Pictures and passes that could not be saved are told once the terminal is handed back: every picture
// first, then every pass, though the report of pass 1 failed before its second picture.
TEST(SavedFiles, WhatCouldNotBeSavedIsToldAtTheEndPicturesFirst) {
    const TemporaryDirectory directory;
    const std::string pictures = directory.name("pictures");
    fs::create_directory(pictures);
    PtySession session({.arguments = {"--save-pictures", pictures, "--save-report", "/dev/full"}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    fs::remove(pictures);
    ASSERT_TRUE(showTracedGraph(session));
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the tree", showsTracedPicture));
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    const std::string told =
        "ostov: рисунок не сохранён: " + pictures + "/picture-1.png: нет такого файла или каталога\r\n" +
        "ostov: рисунок не сохранён: " + pictures + "/picture-1.svg: нет такого файла или каталога\r\n" +
        "ostov: рисунок не сохранён: " + pictures + "/picture-2.png: нет такого файла или каталога\r\n" +
        "ostov: рисунок не сохранён: " + pictures + "/picture-2.svg: нет такого файла или каталога\r\n" +
        "ostov: отчёт не сохранён: /dev/full, проход 1: на диске нет места\r\n";
    const std::string& output = session.output();
    EXPECT_TRUE(output.ends_with(told)) << output.substr(output.size() - std::min(output.size(), told.size() + 80));
    EXPECT_EQ(output.find("ostov: "), output.size() - told.size()) << "nothing else on standard error";
}

}  // namespace
}  // namespace ostov::e2e
