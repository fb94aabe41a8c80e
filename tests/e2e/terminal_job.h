#pragma once

#include <sys/types.h>

#include "e2e/child_process.h"

namespace ostov::e2e {

// Where the job's standard streams go; its standard error is always the terminal.
struct JobStreams {
    int terminal = -1;  // the pseudo-terminal's slave side, which becomes the controlling terminal
    int input = -1;
    int output = -1;
};

// The program run as a shell runs a job: in a process group of its own that is the terminal's foreground
// group, inside a session whose leader stays until the program has ended. A session leader's own group
// would be orphaned, and the kernel discards SIGTSTP sent to an orphaned group. The leader, a fork of the
// test standing in for the shell, reports every stop, continuation and end of the job through a pipe,
// and passes a hang-up on to the job as a shell does.
class TerminalJob {
public:
    // Every descriptor of the test that the job must not keep is close-on-exec; the leader closes all of
    // them, so that closing the master side hangs the terminal up and closing a pipe ends it.
    TerminalJob(const ExecArguments& exec, JobStreams streams);
    ~TerminalJob();
    TerminalJob(const TerminalJob&) = delete;
    TerminalJob& operator=(const TerminalJob&) = delete;

    // Readable when the job's state has changed; -1 once it has ended.
    int eventFd() const { return ended() ? -1 : events_; }
    // Takes in the changes reported so far; never blocks.
    void takeEvents();

    bool stopped() const { return stopped_; }
    // Whether the program has not yet ended, asked of the system: true means it had not ended when a signal
    // sent before the call arrived, whatever the leader has reported so far.
    bool running() const;
    bool ended() const { return status_.kind != ExitStatus::Kind::StillRunning; }
    const ExitStatus& status() const { return status_; }

    // To the whole process group, as job control and kill(1) with a job send it.
    void signal(int number) const;
    // For a test that gave up: nothing of the job may outlive it.
    void killAndReap();

private:
    void reapLeader();

    pid_t leader_ = -1;
    pid_t group_ = -1;
    int events_ = -1;
    int programFd_ = -1;  // a pidfd of the program: readable once it has ended
    bool stopped_ = false;
    ExitStatus status_;
};

}  // namespace ostov::e2e
