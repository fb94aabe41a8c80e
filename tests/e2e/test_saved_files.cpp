#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// A pass recorded by an earlier run, as the report file keeps it.
constexpr std::string_view EarlierPass =
    "# Проход 1, 2024-09-02 08:30:00\n2\n1 2 3\n# Ребро {1,2} имеет длину 3\n# Сумма длин ребер = 3\n\n";

bool showsContinueMenu(const VirtualScreen& screen) {
    return continueMenuScreen().textShown(screen) && screen.cursor() == ContinueMenuCursor;
}

// From a menu, the traced pass with both pictures shown, up to the continue menu.
testing::AssertionResult runTracedPass(PtySession& session) {
    session.send(TracedGraphKeys);
    if (auto prompt = session.waitUntil("the graph's draw prompt", showsDrawPrompt); !prompt) return prompt;
    session.send("\r");
    if (auto graph = session.waitUntil("the picture of the graph", showsTracedPicture); !graph) return graph;
    session.send(" ");
    if (auto prompt = session.waitUntil("the tree's draw prompt", showsDrawPrompt); !prompt) return prompt;
    session.send("\r");
    if (auto tree = session.waitUntil("the picture of the tree", showsTracedPicture); !tree) return tree;
    session.send(" ");
    return session.waitUntil("the continue menu", showsContinueMenu);
}

// The lines the program told at its end, from the terminal's output.
std::vector<std::string> toldAtTheEnd(const std::string& output) {
    std::vector<std::string> lines;
    for (std::size_t at = output.find("ostov: "); at != std::string::npos; at = output.find("ostov: ", at)) {
        const std::size_t end = output.find("\r\n", at);
        lines.push_back(output.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The file-size limit of `ulimit -f`, held while a program is started (it keeps it) and lifted after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        check(::getrlimit(RLIMIT_FSIZE, &before_), "getrlimit");
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        check(::setrlimit(RLIMIT_FSIZE, &limit), "setrlimit");
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
};

// Past the size limit a write fails as on a full disk: the program goes on and hands the terminal back,
// the pictures' temporary files are removed, and the report keeps no part of the record that did not fit.
TEST(SavedFiles, WritesPastTheFileSizeLimitFailAndAreToldAtTheEnd) {
    const TemporaryDirectory directory;
    const std::string pictures = directory.name("pictures");
    fs::create_directory(pictures);
    const std::string report = directory.file("report.txt", EarlierPass);
    std::optional<PtySession> session;
    {
        // Room for a few bytes of the record, and for none of a picture.
        const FileSizeLimit limit(EarlierPass.size() + 40);
        session.emplace(SessionOptions{.arguments = {"--save-pictures", pictures, "--save-report", report}});
    }
    ASSERT_TRUE(session->waitUntil("the start menu", showsStartScreen));
    ASSERT_TRUE(runTracedPass(*session));
    session->send("\x1b");
    EXPECT_EQ(session->waitExit(), ExitStatus::exited(0));
    EXPECT_EQ(session->modes(), session->modesBefore());
    EXPECT_EQ(toldAtTheEnd(session->output()),
              (std::vector<std::string>{
                  "ostov: рисунок не сохранён: " + pictures + "/picture-1.png: файл слишком велик",
                  "ostov: рисунок не сохранён: " + pictures + "/picture-1.svg: файл слишком велик",
                  "ostov: рисунок не сохранён: " + pictures + "/picture-2.png: файл слишком велик",
                  "ostov: рисунок не сохранён: " + pictures + "/picture-2.svg: файл слишком велик",
                  "ostov: отчёт не сохранён: " + report + ", проход 2: файл слишком велик",
              }));
    EXPECT_EQ(readFile(report), EarlierPass) << "the part of the record that fitted is cut away";
    EXPECT_TRUE(fs::is_empty(pictures)) << "no temporary file is left";
}

// A PNG that cannot take its name (a directory has it) is named at the end, and its SVG is written all the same.
TEST(SavedFiles, APngThatCannotBeWrittenLeavesItsSvgWritten) {
    const TemporaryDirectory directory;
    const std::string pictures = directory.name("pictures");
    fs::create_directories(pictures + "/picture-1.png");
    PtySession session({.arguments = {"--save-pictures", pictures}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    ASSERT_TRUE(runTracedPass(session));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    EXPECT_EQ(toldAtTheEnd(session.output()),
              (std::vector<std::string>{"ostov: рисунок не сохранён: " + pictures + "/picture-1.png: это каталог"}));
    EXPECT_TRUE(readFile(pictures + "/picture-1.svg").starts_with("<?xml"))
        << "the SVG of the picture whose PNG failed";
    EXPECT_TRUE(readPng(pictures + "/picture-2.png"));
    EXPECT_FALSE(readFile(pictures + "/picture-2.svg").empty());
}

// Between passes the report is replaced by a planted link and the pictures' directory swapped for another:
// the pass is not saved, and nothing goes where the names now lead.
TEST(SavedFiles, AReportOrADirectoryReplacedDuringTheRunGetsNothingWhereItsNameNowLeads) {
    const TemporaryDirectory directory;
    const std::string pictures = directory.name("pictures");
    fs::create_directory(pictures);
    const std::string report = directory.name("report.txt");
    const std::string planted = directory.file("planted.txt", "");
    const std::string target = directory.name("target");
    fs::create_directory(target);
    PtySession session({.arguments = {"--save-pictures", pictures, "--save-report", report}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    ASSERT_TRUE(runTracedPass(session));
    fs::rename(pictures, directory.name("moved"));
    fs::create_directory_symlink(target, pictures);
    fs::rename(report, directory.name("report-1.txt"));
    fs::create_symlink(planted, report);
    ASSERT_TRUE(runTracedPass(session));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    EXPECT_EQ(toldAtTheEnd(session.output()), (std::vector<std::string>{"ostov: отчёт не сохранён: " + report +
                                                                        ", проход 2: файл удалён или заменён"}));
    EXPECT_EQ(readFile(planted), "");
    EXPECT_TRUE(readFile(directory.name("report-1.txt")).starts_with("# Проход 1, "));
    EXPECT_TRUE(fs::is_empty(target));
    for (const char* name : {"picture-1.png", "picture-2.png", "picture-3.png", "picture-4.png"}) {
        EXPECT_TRUE(readPng(directory.path() / "moved" / name)) << name;
    }
}

// Each run counts on from the highest pass that the report holds.
TEST(SavedReports, ARunAppendingToAReportNumbersItsPassesOnFromTheFile) {
    const TemporaryDirectory directory;
    std::string earlier(EarlierPass);
    earlier.replace(earlier.find('1'), 1, "4");
    const std::string report = directory.file("report.txt", earlier);
    // A pass of one vertex, both pictures skipped, then Esc at the menu.
    for (int run = 1; run <= 2; ++run) {
        const PipedRun piped = runPiped({"--save-report", report}, "\r1\r \x1b\x1b\x1b");
        EXPECT_EQ(piped.status, ExitStatus::exited(0)) << piped.errors;
    }
    std::vector<std::string> passes;
    std::istringstream lines(readFile(report));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("# Проход ")) passes.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(passes, (std::vector<std::string>{"# Проход 4", "# Проход 5", "# Проход 6"}));
}

// The complete graph on 60 vertices as a graph file: the path 1-2-...-60 is the tree, and its record is
// about 21 KB.
std::string completeGraphFile() {
    std::string graph = "60\n";
    for (int u = 1; u <= 60; ++u) {
        for (int v = u + 1; v <= 60; ++v) {
            graph += std::to_string(u) + " " + std::to_string(v) + " " + std::to_string(v == u + 1 ? u : 1000 + u + v) +
                     "\n";
        }
    }
    return graph;
}

// The program started on these arguments with its keys all on standard input, its output dropped.
pid_t startWithKeys(const std::vector<std::string>& arguments, std::string_view keys) {
    const ExecArguments exec(OSTOV_BINARY, arguments, programEnvironment(ColourMode::TrueColour));
    int in[2];
    check(::pipe2(in, O_CLOEXEC), "pipe2");
    check(static_cast<int>(::write(in[1], keys.data(), keys.size())), "write");
    ::close(in[1]);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    check(null, "open");
    const pid_t pid = ::fork();
    check(pid, "fork");
    if (pid == 0) {
        ::setsid();
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        exec.exec();
    }
    ::close(in[0]);
    ::close(null);
    return pid;
}

// Waits until the pipe read at fd is full: its writer, with more to write, waits in its write.
testing::AssertionResult waitUntilFull(int fd, int capacity) {
    const auto deadline = Clock::now() + PatienceLimit;
    for (;;) {
        int held = 0;
        check(::ioctl(fd, FIONREAD, &held), "FIONREAD");
        if (held >= capacity) return testing::AssertionSuccess();
        if (Clock::now() > deadline) return testing::AssertionFailure() << "the pipe holds only " << held << " bytes";
        pollfd watched{fd, POLLIN, 0};
        ::poll(&watched, 1, 1);
    }
}

// A run killed (SIGKILL) in the middle of its record's write: the report is a FIFO whose pipe holds one page,
// read a page at a time, and the program is killed while it waits to write the rest. What came through is
// what such a kill leaves in a file: the record cut at a page's end, inside the edges or inside the rows. The
// file is refused by --graph at the torn record's pass line, and the next run cuts the record away, says so,
// and adds its own after the whole ones.
TEST(SavedReports, ARecordTornByAKillIsRefusedByGraphAndCutAwayByTheNextRun) {
    constexpr int Page = 4096;
    for (const int pages : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "killed after " << pages << " pages");
        const TemporaryDirectory directory;
        const std::string graph = directory.file("k60.txt", completeGraphFile());
        const std::string fifo = directory.name("report.fifo");
        check(::mkfifo(fifo.c_str(), 0600), "mkfifo");
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        check(reader, "open");
        check(::fcntl(reader, F_SETPIPE_SZ, Page), "F_SETPIPE_SZ");
        ChildProcess killed(startWithKeys({"--graph", graph, "--save-report", fifo}, "\r" + std::string(BothPictures)));
        std::string torn;
        char page[Page];
        for (int read = 0; read < pages; ++read) {
            ASSERT_TRUE(waitUntilFull(reader, Page));
            ASSERT_EQ(::read(reader, page, Page), Page);
            torn.append(page, Page);
        }
        ASSERT_TRUE(waitUntilFull(reader, Page));
        killed.signal(SIGKILL);
        killed.killAndReap();
        ASSERT_EQ(::read(reader, page, Page), Page);
        torn.append(page, Page);
        ::close(reader);
        ASSERT_TRUE(torn.starts_with("# Проход 1, "));
        ASSERT_EQ(torn.find("Ребро") == std::string::npos, pages == 1) << "the cut is in the edges, or in the rows";

        const std::string report = directory.file("report.txt", std::string(EarlierPass) + torn);
        const PipedRun read = runPiped({"--graph", report}, "\x1b");
        EXPECT_EQ(read.status, ExitStatus::exited(2));
        EXPECT_EQ(read.errors, "ostov: --graph: " + report + ":7: запись прохода 1 оборвана: её конца в файле нет\n");

        const PipedRun next = runPiped({"--save-report", report}, "\r1\r \x1b\x1b\x1b");
        EXPECT_EQ(next.status, ExitStatus::exited(0));
        EXPECT_EQ(next.errors, "ostov: отчёт " + report + ": оборванная запись прохода 1 удалена\n");
        const std::string saved = readFile(report);
        EXPECT_EQ(saved.substr(0, EarlierPass.size()), EarlierPass);
        EXPECT_EQ(withoutPassLines(saved.substr(EarlierPass.size())), "1\n# Сумма длин ребер = 0\n\n");
        EXPECT_EQ(linesStarting(saved, "# Проход 2, ").size(), 1u);
        EXPECT_EQ(runPiped({"--graph", report}, "\x1b").status, ExitStatus::exited(0));
    }
}

}  // namespace
}  // namespace ostov::e2e
