#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// The traced pass as lines: Enter at the menu, the graph a number a line, Enter at the instructions, at
// both pictures' prompts and after each, q at the continue menu.
constexpr std::string_view TracedLines = "\n3\n\n2\n5\n3\n7\n0\n3\n4\n0\n\n\n\n\nq\n";
// The same answers as keys of the screen.
constexpr std::string_view TracedKeys = "\r3\r 2\r5\r3\r7\r0\r3\r4\r0\r\r \r \x1b";

const std::vector<std::string> TracedPassLines = {
    "Поиск минимального оставного дерева",
    "в нагруженном связанном графе",
    "Ответы вводятся строками: пустая строка - ENTER, q - ESC",
    "ESC - Выход, ENTER - Вход: ",
    "Введите количество вершин в графе : 3",
    "Вводите для каждой j-ой вершины номера смежных с нею",
    "вершин (только те номера которых больше j)",
    "заканчивая перечень вводом нуля",
    "ENTER - Дальше: ",
    "Вводите вершины смежные 1-ой вершине :",
    "Вершина, смежная 1-ой (0 - конец перечня): 2",
    "Длина ребра {1,2} = 5",
    "Вершина, смежная 1-ой (0 - конец перечня): 3",
    "Длина ребра {1,3} = 7",
    "Вершина, смежная 1-ой (0 - конец перечня): 0",
    "Вводите вершины смежные 2-ой вершине :",
    "Вершина, смежная 2-ой (0 - конец перечня): 3",
    "Длина ребра {2,3} = 4",
    "Вершина, смежная 2-ой (0 - конец перечня): 0",
    "ESC - Выход, ENTER - Изобразить: ",
    "Рисунок графа: вершин 3, рёбер 3",
    "Ребро {1,2}, длина 5",
    "Ребро {1,3}, длина 7",
    "Ребро {2,3}, длина 4",
    "ENTER - Дальше: ",
    "Результат поиска :",
    "Ребро {2,3} имеет длину 4",
    "Ребро {2,1} имеет длину 5",
    "Сумма длин ребер = 9",
    "ESC - Выход, ENTER - Изобразить: ",
    "Рисунок дерева: вершин 3, рёбер 2, сумма длин 9",
    "Ребро {1,2}, длина 5",
    "Ребро {2,3}, длина 4",
    "ENTER - Дальше: ",
    "ESC - Выход, ENTER - Продолжить: q",
};

// The text's lines, each ended by '\n'; a last one without it is a line too.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool onlyTextAndLineEnds(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return byte == '\n' || static_cast<unsigned char>(byte) >= 0x20; });
}

// A directory's files by name, with their bytes.
std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& directory) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        files.emplace_back(entry.path().filename().string(), readFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// From a pipe: the traced pass in these lines, nothing but text and line ends, and the report and pictures
// the screen program saves for the same answers.
TEST(Plain, FromAPipeTheTracedPassIsItsLinesAndItsFilesAreTheScreensFiles) {
    const TemporaryDirectory directory;
    const std::string linesReport = directory.name("lines.txt"), screenReport = directory.name("screen.txt");
    const std::string linesPictures = directory.name("lines"), screenPictures = directory.name("screen");
    fs::create_directory(linesPictures);
    fs::create_directory(screenPictures);
    const PipedRun lines =
        runPiped({"--plain", "--save-report", linesReport, "--save-pictures", linesPictures}, TracedLines);
    const PipedRun screen = runPiped({"--save-report", screenReport, "--save-pictures", screenPictures}, TracedKeys);
    EXPECT_EQ(lines.status, ExitStatus::exited(0));
    EXPECT_EQ(lines.errors, "");
    EXPECT_EQ(linesOf(lines.output), TracedPassLines);
    EXPECT_TRUE(lines.output.ends_with('\n'));
    EXPECT_TRUE(onlyTextAndLineEnds(lines.output));

    EXPECT_EQ(screen.status, ExitStatus::exited(0));
    const std::string saved = readFile(linesReport);
    EXPECT_TRUE(saved.starts_with("# Проход 1, ")) << saved;
    EXPECT_EQ(withoutPassLines(saved), withoutPassLines(readFile(screenReport)));
    EXPECT_EQ(linesStarting(saved, "# Проход ").size(), 1u);
    const auto pictures = filesIn(linesPictures);
    EXPECT_EQ(pictures.size(), 4u) << "picture-1 and picture-2, PNG and SVG";
    EXPECT_TRUE(pictures == filesIn(screenPictures)) << "the same files, byte for byte";
}

bool hasCyrillic(std::string_view text) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3.
    return std::any_of(text.begin(), text.end(), [](char byte) {
        const auto b = static_cast<unsigned char>(byte);
        return b >= 0xD0 && b <= 0xD3;
    });
}

// In English every line is English, the quiz's and the steps' too, whether the locale or --lang chose it.
TEST(Plain, SpeaksTheLanguageChosen) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> variables;
        std::string input;
        std::vector<std::string> someLines;
    };
    const Case cases[] = {
        {{"--plain", "--quiz", "--explain", "--lang", "en"},
         {},
         "\nx\n3\n\n2 5 3 7 0\n3 4 0\n\n\n2 4\n2 3\n0\n\n\nq\n",
         {"ESC - Exit, ENTER - Start: ", "Enter the number of vertices in the graph : x",
          "a number from 1 to 60 is needed", "Vertex adjacent to vertex 1 (0 ends the list): 2 5 3 7 0",
          "Length of edge {1,2} = 5", "Next edge: 2 4", "Right first time: 0 of 2",
          "Picture of the tree: vertices 3, edges 2, total length 9"}},
        {{"--plain", "--steps", "--overlay", "--method", "kruskal"},
         {"LANG=en_US.UTF-8"},
         "\n3\n\n2 5 3 7 0\n3 4 0\nq\n\n\n\n\n\nq\n",
         {"ENTER - Next row, ESC - The rest at once: ",
          "Step 2 of 2: edge {1,2}, length 5 — the lightest that closes no cycle", "Left out of the tree: edges 1",
          "Edge {1,3}, length 7"}},
    };
    for (const Case& c : cases) {
        const PipedRun run = runPiped(c.arguments, c.input, ColourMode::TrueColour, PipedOutput::Pipe, c.variables);
        EXPECT_EQ(run.status, ExitStatus::exited(0)) << run.errors;
        const std::vector<std::string> lines = linesOf(run.output);
        for (const std::string& line : lines) EXPECT_FALSE(hasCyrillic(line)) << line;
        for (const std::string& line : c.someLines) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << run.output;
        }
    }
}

TEST(Plain, TakesNoGraphicsMode) {
    const PipedRun run = runPiped({"--plain", "--graphics", "kitty"}, "");
    EXPECT_EQ(run.status, ExitStatus::exited(2));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              "ostov: параметр «--graphics» не бывает с «--plain»: рисунки там — слова\nПодробнее: ostov --help\n");
}

bool showsRow(const VirtualScreen& screen, int row, std::string_view text) {
    return screen.rowText(row).starts_with(text);
}

bool showsStartQuestion(const VirtualScreen& screen) { return showsRow(screen, 4, "ESC - Выход, ENTER - Вход: "); }

// A row's text without the blanks after it.
std::string rowWords(const VirtualScreen& screen, int row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// In a terminal the lines are read with the terminal's own line editing and echo, the keyboard's signals
// as ever: a line edited before Enter, Ctrl+Z and fg, Ctrl+C. Nothing is written but the lines.
TEST(Plain, InATerminalTheTerminalEditsTheLines) {
    PtySession session({.arguments = {"--plain"}});
    ASSERT_TRUE(session.waitUntil("the start menu's question", [](const VirtualScreen& s) {
        return showsRow(s, 4, "ESC - Выход, ENTER - Вход: ");
    }));
    const tcflag_t modes = session.modes().value.c_lflag;
    EXPECT_EQ(modes & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG});
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the count's question", [](const VirtualScreen& s) {
        return showsRow(s, 5, "Введите количество вершин в графе : ") && s.cursor().row == 5;
    }));
    // The terminal erases the 4 before the program sees the line.
    session.send(
        "4\x7f"
        "3\r");
    ASSERT_TRUE(session.waitUntil("the instructions' question",
                                  [](const VirtualScreen& s) { return showsRow(s, 9, "ENTER - Дальше: "); }));
    EXPECT_EQ(rowWords(session.screen(), 5), "Введите количество вершин в графе : 3");

    session.send("\x1a");  // Ctrl+Z, as the terminal's signal key
    ASSERT_TRUE(session.waitStopped());
    EXPECT_EQ(session.modes(), session.modesBefore());
    session.othersWrite("\r\n[1]+  Stopped                 ostov --plain\r\n$ fg\r\nostov --plain\r\n");
    session.signal(SIGCONT);
    ASSERT_TRUE(session.waitUntil("the question again", [](const VirtualScreen& s) {
        return s.rowText(s.cursor().row).starts_with("ENTER - Дальше: ");
    }));

    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
    EXPECT_EQ(session.modes(), session.modesBefore());
    const std::string& output = session.output();
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << "no escape sequence";
    EXPECT_EQ(output.find('\a'), std::string::npos) << "no bell";
}

// Ctrl+D at the start of a line ends the input as the end of a pipe does; an arrow typed in a line is
// no part of it.
TEST(Plain, CtrlDAtATerminalEndsTheInput) {
    PtySession session({.arguments = {"--plain"}});
    ASSERT_TRUE(session.waitUntil("the start menu's question", showsStartQuestion));
    session.send("\x1b[Aq\r");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0)) << "the line read as q";

    PtySession ended({.arguments = {"--plain"}});
    ASSERT_TRUE(ended.waitUntil("the start menu's question", showsStartQuestion));
    ended.send("\x04");
    EXPECT_EQ(ended.waitExit(), ExitStatus::exited(255));
    EXPECT_EQ(rowWords(ended.screen(), 4), "ESC - Выход, ENTER - Вход: ^C");
    EXPECT_EQ(ended.modes(), ended.modesBefore());
}

}  // namespace
}  // namespace ostov::e2e
