#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/terminal_job.h"
#include "e2e/virtual_screen.h"

namespace ostov::e2e {

// Where the program's keys come from (Closed: the program starts with standard input closed), and where its
// screen goes; its standard error is always the terminal.
enum class Input : uint8_t { Terminal, Pipe, Closed };
enum class Output : uint8_t { Terminal, Pipe };

struct SessionOptions {
    std::string program = OSTOV_BINARY;
    std::vector<std::string> arguments{};
    int columns = 80;
    int rows = 25;
    int pixelWidth = 0;  // the window's pixels as the kernel tells them; 0: not told
    int pixelHeight = 0;
    ColourMode colours = ColourMode::TrueColour;
    Input input = Input::Terminal;
    Output output = Output::Terminal;      // a pipe: the session reads it into the screen
    int outputPipeSize = 0;                // the pipe's capacity in bytes; 0: the system's
    bool answersQueries = true;            // false: a terminal that never answers the program's questions
    std::vector<std::string> variables{};  // more of the program's environment, "NAME=value"
    std::size_t addressSpaceLimit = 0;     // bytes the program may map (see ExecArguments); 0: no limit
};

// The modes of a terminal, compared field by field (the struct has padding).
struct TerminalModes {
    termios value{};
    friend bool operator==(const TerminalModes& a, const TerminalModes& b);
};

std::ostream& operator<<(std::ostream& out, const TerminalModes& modes);

// The program running in a pseudo-terminal whose output a VirtualScreen shows, as the foreground job of a
// shell (see TerminalJob).
class PtySession {
public:
    explicit PtySession(SessionOptions options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    const VirtualScreen& screen() const { return screen_; }
    // Every byte the program has written to the terminal so far (with its output a pipe: standard error).
    const std::string& output() const { return output_; }

    // Keys, as the terminal (or the pipe) delivers them.
    void send(std::string_view keys);
    // End of the piped input.
    void closeInput();
    // Whatever reads the piped output goes away: the program's next write fails with EPIPE.
    void closeOutput();
    // Whatever reads the piped output stops reading it (as `ostov | sleep 30`), and another writer fills the
    // pipe but for room bytes; the screen no longer changes. Needs outputPipeSize.
    void stallOutput(int room);
    // The piped output is read again, all but the other writer's filler.
    void resumeOutput();
    // Bytes the piped output holds unread.
    int outputUnread() const;
    // Every byte read from the piped output so far.
    const std::string& pipedOutput() const { return pipedOutput_; }
    // The terminal window changes size; the kernel tells the program with SIGWINCH.
    void resize(int columns, int rows);
    // The terminal window closes: the master side goes, the terminal hangs up, and the session's leader
    // passes SIGHUP on to the program. Nothing of the terminal can be read afterwards.
    void hangUp();
    // To the program's process group, as a shell's job control sends it.
    void signal(int number) const { job_->signal(number); }
    // Whether the program has not yet ended (see TerminalJob::running).
    bool running() const { return job_->running(); }
    // Text that another program (the shell, while this one is stopped) writes to the terminal.
    void othersWrite(std::string_view bytes) { screen_.feed(bytes); }

    // Reads the terminal until the screen satisfies shown; fails with the screen printed.
    testing::AssertionResult waitUntil(std::string_view what, const std::function<bool(const VirtualScreen&)>& shown);
    testing::AssertionResult waitForText(int column, int row, std::string_view text);
    // Reads the terminal until the program has been stopped by a signal.
    testing::AssertionResult waitStopped();
    // Reads the terminal until the program has gone and its output is complete (with the output stalled: until
    // the program has gone); fails after limit.
    ExitStatus waitExit(std::chrono::seconds limit = PatienceLimit);

    // The terminal's modes before the program started, and now.
    const TerminalModes& modesBefore() const { return modesBefore_; }
    TerminalModes modes() const;

private:
    // One wait for output or the child's end, at most timeout; takes in whatever came.
    void pump(std::chrono::milliseconds timeout, int writeFd = -1);
    void writeAll(int fd, std::string_view bytes);

    // Takes in what came on fd: the screen's bytes, or (from the terminal while the screen is piped) errors.
    bool readFrom(int fd, bool toScreen);
    bool outputOpen() const { return masterOpen_ || outputPipe_ >= 0; }

    VirtualScreen screen_;
    int master_ = -1;
    int inputPipe_ = -1;
    int outputPipe_ = -1;
    int outputWriter_ = -1;  // the pipe's write end, kept for stallOutput
    bool masterOpen_ = true;
    bool stalled_ = false;
    std::size_t beforeFiller_ = 0;  // of the piped output: the program's bytes before stallOutput's filler
    std::size_t filler_ = 0;        // the filler's bytes not yet read
    TerminalModes modesBefore_;
    std::optional<TerminalJob> job_;
    std::string output_;
    std::string pipedOutput_;
    std::string replies_;  // the emulator's answers, sent back once a read is done
};

}  // namespace ostov::e2e
