#include "e2e/terminal_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace ostov::e2e {
namespace {

// What the session leader tells the test, one record per change; a pipe write this small is atomic.
struct JobEvent {
    enum Kind : int32_t { Started, Stopped, Continued, Exited, Signalled };
    int32_t kind = Started;
    int32_t value = 0;  // Started: the job's process group; Exited: the code; Stopped, Signalled: the signal
};

// How often the leader passes a hang-up on again, short against the way out of the program.
constexpr timespec HangUpRepeat{0, 100'000};

void report(int fd, JobEvent event) {
    while (write(fd, &event, sizeof event) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void startJob(const ExecArguments& exec, const JobStreams& streams) {
    setpgid(0, 0);
    // A background group may not take the terminal unless SIGTTOU is ignored.
    ::signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(streams.terminal, getpid());
    ::signal(SIGTTOU, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    if (streams.input >= 0) {
        dup2(streams.input, STDIN_FILENO);
    } else {
        close(STDIN_FILENO);
    }
    dup2(streams.output, STDOUT_FILENO);
    dup2(streams.terminal, STDERR_FILENO);
    exec.exec();
}

// Reports every change of the job that has come, keeping whether it is stopped; false once it has ended.
bool reportChanges(pid_t job, int events, bool& stopped) {
    int status = 0;
    pid_t changed = 0;
    while ((changed = waitpid(job, &status, WNOHANG | WUNTRACED | WCONTINUED)) > 0) {
        if (WIFSTOPPED(status)) {
            stopped = true;
            report(events, {JobEvent::Stopped, WSTOPSIG(status)});
        } else if (WIFCONTINUED(status)) {
            stopped = false;
            report(events, {JobEvent::Continued, 0});
        } else {
            report(events, WIFEXITED(status) ? JobEvent{JobEvent::Exited, WEXITSTATUS(status)}
                                             : JobEvent{JobEvent::Signalled, WTERMSIG(status)});
            return false;
        }
    }
    return changed == 0;
}

// The session leader: starts the job, then stays until it has ended, reporting what becomes of it.
[[noreturn]] void leadSession(const ExecArguments& exec, const JobStreams& streams, int events) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes its terminal with it
    setsid();
    ioctl(streams.terminal, TIOCSCTTY, 0);
    // Both are taken by sigwaitinfo, never by a handler.
    sigset_t awaited;
    sigemptyset(&awaited);
    sigaddset(&awaited, SIGCHLD);
    sigaddset(&awaited, SIGHUP);
    sigset_t unblocked;
    sigprocmask(SIG_BLOCK, &awaited, &unblocked);
    sigset_t childChanged;
    sigemptyset(&childChanged);
    sigaddset(&childChanged, SIGCHLD);

    const pid_t job = fork();
    if (job < 0) _exit(126);
    if (job == 0) {
        sigprocmask(SIG_SETMASK, &unblocked, nullptr);
        startJob(exec, streams);
    }
    setpgid(job, job);  // the job does it too: whichever comes first
    // The leader holds nothing of the terminal or the pipes, only its report pipe.
    close_range(3, static_cast<unsigned>(events) - 1, 0);
    close_range(static_cast<unsigned>(events) + 1, ~0U, 0);
    report(events, {JobEvent::Started, job});
    bool hungUp = false;
    bool stopped = false;
    while (reportChanges(job, events, stopped)) {
        if (hungUp) {
            // A shell passes a hang-up on to its jobs. Here it goes on, every moment the job has not yet
            // changed, until the job has gone: so it also lands while the job is on its way out.
            kill(-job, SIGHUP);
            sigtimedwait(&childChanged, nullptr, &HangUpRepeat);
        } else if (sigwaitinfo(&awaited, nullptr) == SIGHUP) {
            hungUp = true;
            kill(-job, SIGHUP);
            // As a shell does, only a stopped job is woken to hear it. A running one is not: a SIGCONT discards
            // a pending SIGSTOP, the one by which the leak checker's tracer stops the program at its exit,
            // and the tracer would then wait for it for ever.
            if (stopped) kill(-job, SIGCONT);
        }
    }
    _exit(0);
}

}  // namespace

TerminalJob::TerminalJob(const ExecArguments& exec, JobStreams streams) {
    int pipeFds[2];
    check(pipe2(pipeFds, O_CLOEXEC), "pipe2");
    leader_ = fork();
    check(leader_, "fork");
    if (leader_ == 0) {
        close(pipeFds[0]);
        leadSession(exec, streams, pipeFds[1]);
    }
    close(pipeFds[1]);
    events_ = pipeFds[0];
    JobEvent started;
    ssize_t got = 0;
    while ((got = read(events_, &started, sizeof started)) < 0 && errno == EINTR) {
    }
    if (got != sizeof started || started.kind != JobEvent::Started) {
        reapLeader();
        throw std::runtime_error("the session leader could not start the program");
    }
    group_ = started.value;
    setNonBlocking(events_);
    programFd_ = static_cast<int>(syscall(SYS_pidfd_open, group_, 0));
}

TerminalJob::~TerminalJob() {
    killAndReap();
    close(events_);
    if (programFd_ >= 0) close(programFd_);
}

bool TerminalJob::running() const {
    if (programFd_ < 0) return false;  // gone before it could be asked about
    pollfd ended{programFd_, POLLIN, 0};
    return poll(&ended, 1, 0) == 0;
}

void TerminalJob::takeEvents() {
    while (!ended()) {
        JobEvent event;
        const ssize_t got = read(events_, &event, sizeof event);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got != sizeof event) {
            // The leader died without a word: nothing more will be known of the job.
            reapLeader();
            status_ = ExitStatus::signalled(SIGKILL);
            return;
        }
        switch (event.kind) {
            case JobEvent::Stopped: stopped_ = true; break;
            case JobEvent::Continued: stopped_ = false; break;
            case JobEvent::Exited:
            case JobEvent::Signalled:
                stopped_ = false;
                status_ = event.kind == JobEvent::Exited ? ExitStatus::exited(event.value)
                                                         : ExitStatus::signalled(event.value);
                reapLeader();
                break;
            default: break;
        }
    }
}

void TerminalJob::signal(int number) const {
    if (!ended()) check(kill(-group_, number), "kill");
}

void TerminalJob::killAndReap() {
    if (ended()) return;
    kill(-group_, SIGKILL);
    // The leader reports the end and leaves; its reports stay in the pipe.
    reapLeader();
    takeEvents();
}

void TerminalJob::reapLeader() {
    if (leader_ <= 0) return;
    int status = 0;
    while (waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
    }
    leader_ = -1;
}

}  // namespace ostov::e2e
