#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ostov::e2e {

// How long any one wait may take before the test gives up; generous for sanitizer builds.
inline constexpr std::chrono::seconds PatienceLimit{20};

using Clock = std::chrono::steady_clock;

enum class ColourMode : uint8_t { TrueColour, Ansi };

std::ostream& operator<<(std::ostream& out, ColourMode mode);

struct ExitStatus {
    enum class Kind : uint8_t { Exited, Signalled, StillRunning };
    Kind kind = Kind::StillRunning;
    int value = 0;

    static ExitStatus exited(int code) { return {Kind::Exited, code}; }
    static ExitStatus signalled(int number) { return {Kind::Signalled, number}; }
    friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// Throws std::system_error when a system call returned a negative result.
void check(int result, const char* what);
void setNonBlocking(int fd);

// The program's environment: ours without what names the terminal we run in, with the terminal type set,
// colour support as asked, and the variables given ("NAME=value", a TERM among them taking its place).
std::vector<std::string> programEnvironment(ColourMode colours, const std::vector<std::string>& variables = {});

// A started child that must be reaped; waits on a pidfd, so no polling of waitpid.
class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    int exitFd() const { return pidFd_; }  // readable once the child has ended
    bool reaped() const { return status_.kind != ExitStatus::Kind::StillRunning; }
    const ExitStatus& status() const { return status_; }

    // Collects the status if the child has ended; never blocks.
    bool tryReap();
    void signal(int number) const;
    // For a test that gave up: the child must not outlive it.
    void killAndReap();

private:
    pid_t pid_ = -1;
    int pidFd_ = -1;
    ExitStatus status_;
};

// Turns arguments and environment into the arrays that execve wants; build it before fork.
class ExecArguments {
public:
    ExecArguments(std::string program, const std::vector<std::string>& arguments, std::vector<std::string> environment);
    // The program may map no more than this many bytes (RLIMIT_AS); 0: no limit.
    void limitAddressSpace(std::size_t bytes) { addressSpaceLimit_ = bytes; }
    [[noreturn]] void exec() const;  // in the child; exits 127 when execve fails

private:
    std::size_t addressSpaceLimit_ = 0;
    std::vector<std::string> strings_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

// A run with standard input, output and error all pipes and no controlling terminal.
struct PipedRun {
    ExitStatus status;
    std::string output;
    std::string errors;
};

// Where a piped run's standard output goes instead of the pipe: /dev/full (every write fails with ENOSPC),
// or nowhere (closed).
enum class PipedOutput : uint8_t { Pipe, DeviceFull, Closed };

PipedRun runPiped(const std::vector<std::string>& arguments, std::string_view input,
                  ColourMode colours = ColourMode::TrueColour, PipedOutput output = PipedOutput::Pipe,
                  const std::vector<std::string>& variables = {});

}  // namespace ostov::e2e
