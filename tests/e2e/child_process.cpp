/*
 * Runs the program under test as a child process and collects its output and the way it ended.
 * runPiped prepares the ExecArguments, forks, and lets the child put the pipes on its standard
 * streams and exec, while the parent serves the pipes and the child's pidfd in one poll loop.
 * ChildProcess keeps the status, which leaves StillRunning when the child is reaped; its methods
 * look at that first, because the pid may then be reused.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

extern char** environ;

namespace ostov::e2e {

void check(int result, const char* what) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
}

// F_SETFL replaces the whole set of flags, so the present ones are read and kept.
void setNonBlocking(int fd) { check(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), "fcntl"); }

namespace {

// Leaves -1 behind, so a second call does nothing and poll skips the entry.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::ostream& operator<<(std::ostream& out, ColourMode mode) {
    return out << (mode == ColourMode::TrueColour ? "COLORTERM=truecolor" : "COLORTERM unset");
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
    switch (status.kind) {
        case ExitStatus::Kind::Exited: return out << "exit code " << status.value;
        case ExitStatus::Kind::Signalled:
            return out << "killed by signal " << status.value << " (" << strsignal(status.value) << ")";
        case ExitStatus::Kind::StillRunning: return out << "still running";
    }
    return out;
}

std::vector<std::string> programEnvironment(ColourMode colours, const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        bool dropped = false;
        // The locale's variables choose the program's language: Russian unless a test names one.
        for (const std::string_view name :
             {"TERM=", "COLORTERM=", "NO_COLOR=", "COLUMNS=", "LINES=", "TERM_PROGRAM=", "LC_TERMINAL=",
              "KITTY_WINDOW_ID=", "TMUX=", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="}) {
            // The '=' belongs to the match: "TERM=" drops TERM=xterm but keeps
            // TERMINFO=/usr/share.
            dropped = dropped || startsWith(variable, name);
        }
        if (!dropped) environment.emplace_back(variable);
    }
    const bool termGiven =
        std::any_of(variables.begin(), variables.end(), [](const std::string& v) { return startsWith(v, "TERM="); });
    if (!termGiven) environment.emplace_back("TERM=xterm-256color");
    if (colours == ColourMode::TrueColour) environment.emplace_back("COLORTERM=truecolor");
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

ChildProcess::ChildProcess(pid_t pid) : pid_(pid), pidFd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {
    check(pidFd_, "pidfd_open");
}

// The test for a positive pid matters for a default-built object: its pid is -1, and kill(-1,
// SIGKILL) would signal every process the user may signal.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped()) killAndReap();
    closeFd(pidFd_);
}

bool ChildProcess::tryReap() {
    if (reaped()) return true;
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    check(result, "waitpid");
    // With WNOHANG, 0 means that the child is still running, and the status stays as it was.
    if (result == 0) return false;
    status_ = WIFEXITED(status) ? ExitStatus::exited(WEXITSTATUS(status)) : ExitStatus::signalled(WTERMSIG(status));
    return true;
}

void ChildProcess::signal(int number) const {
    if (!reaped()) check(kill(pid_, number), "kill");
}

void ChildProcess::killAndReap() {
    if (reaped()) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // A signal handled by the test runner can interrupt the wait, which is then simply repeated.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = ExitStatus::signalled(SIGKILL);
}

ExecArguments::ExecArguments(std::string program, const std::vector<std::string>& arguments,
                             std::vector<std::string> environment) {
    strings_.push_back(std::move(program));
    strings_.insert(strings_.end(), arguments.begin(), arguments.end());
    const size_t argumentCount = strings_.size();
    strings_.insert(strings_.end(), environment.begin(), environment.end());
    // The pointers are taken once strings_ has its final size, since growth would move the strings
    // and leave them dangling. With a program and two arguments argumentCount is 3: indexes 0 to 2
    // go to argv_, the rest to envp_.
    for (size_t i = 0; i < strings_.size(); ++i) (i < argumentCount ? argv_ : envp_).push_back(strings_[i].data());
    argv_.push_back(nullptr);
    envp_.push_back(nullptr);
}

void ExecArguments::exec() const {
    // Our own SIGPIPE is ignored; the program should start as a shell would start it.
    ::signal(SIGPIPE, SIG_DFL);
    // Set just before execve, as the limit carries over into the program.
    if (addressSpaceLimit_ > 0) {
        const rlimit limit{addressSpaceLimit_, addressSpaceLimit_};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execve(argv_[0], argv_.data(), envp_.data());
    // Not exit: that would run the test runner's exit handlers and flush its buffers a second
    // time, in the child.
    _exit(127);
}

PipedRun runPiped(const std::vector<std::string>& arguments, std::string_view input, ColourMode colours,
                  PipedOutput output, const std::vector<std::string>& variables) {
    ::signal(SIGPIPE, SIG_IGN);
    const ExecArguments exec(OSTOV_BINARY, arguments, programEnvironment(colours, variables));
    int in[2];
    int out[2];
    int err[2];
    // The child's own copies of the pipe ends close at execve, while those made by dup2 stay open.
    // Otherwise the program would hold the write end of its own input and never see that input
    // end.
    check(pipe2(in, O_CLOEXEC), "pipe2");
    check(pipe2(out, O_CLOEXEC), "pipe2");
    check(pipe2(err, O_CLOEXEC), "pipe2");
    const pid_t pid = fork();
    check(pid, "fork");
    if (pid == 0) {
        setsid();  // no controlling terminal: nothing can reach the test runner's terminal
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (output == PipedOutput::DeviceFull) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else if (output == PipedOutput::Closed) {
            close(STDOUT_FILENO);
        }
        exec.exec();
    }
    ChildProcess child(pid);
    // The parent must drop the child's ends: while it held a write end, reading the output would
    // never reach end of file.
    closeFd(in[0]);
    closeFd(out[1]);
    closeFd(err[1]);
    // The loop below reads both outputs after each wake-up, whichever was ready, so a read must
    // not block.
    for (int fd : {in[1], out[0], err[0]}) setNonBlocking(fd);

    PipedRun run;
    const auto deadline = Clock::now() + PatienceLimit;
    if (input.empty()) closeFd(in[1]);
    // Both outputs must reach end of file and the child must be reaped; either can happen first,
    // and output written just before the exit is still read.
    while (out[0] >= 0 || err[0] >= 0 || !child.reaped()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            ADD_FAILURE() << "the program was still running after " << PatienceLimit.count() << " s";
            child.killAndReap();
            // Resets to StillRunning, so a run that was given up never compares equal to an
            // expected exit.
            run.status = {};
            break;
        }
        pollfd fds[4] = {{in[1], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {child.exitFd(), POLLIN, 0}};
        // The pidfd stays readable after the child's end, so poll would return at once again and
        // again while output remains open.
        if (child.reaped()) fds[3].fd = -1;
        if (poll(fds, 4, static_cast<int>(left.count())) < 0 && errno != EINTR) check(-1, "poll");
        // Errors count too: when the program has closed its input, write fails with EPIPE, SIGPIPE
        // being ignored, and the pipe is closed. A partial write keeps the rest of the input for
        // the next turn.
        if (in[1] >= 0 && fds[0].revents != 0) {
            const ssize_t written = write(in[1], input.data(), input.size());
            if (written > 0) input.remove_prefix(static_cast<size_t>(written));
            if (input.empty() || (written < 0 && errno == EPIPE)) closeFd(in[1]);
        }
        for (auto [fd, text] : {std::pair{&out[0], &run.output}, std::pair{&err[0], &run.errors}}) {
            if (*fd < 0) continue;
            char buffer[4096];
            const ssize_t got = read(*fd, buffer, sizeof buffer);
            if (got > 0) text->append(buffer, static_cast<size_t>(got));
            // A read of 0 is end of file; EAGAIN just means nothing to read yet, and the pipe
            // stays open.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) closeFd(*fd);
        }
        if (child.tryReap()) run.status = child.status();
    }
    closeFd(in[1]);
    closeFd(out[0]);
    closeFd(err[0]);
    return run;
}

}  // namespace ostov::e2e
