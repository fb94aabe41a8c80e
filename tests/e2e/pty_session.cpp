/*
 * Runs the tested program on a pseudo-terminal, or on pipes in place of its input or output, and
 * turns what it writes into a screen that tests can question. The constructor opens the
 * descriptors, starts the job and keeps only the test's own ends. After that, output is read and
 * job changes are noted inside pump, so screen_ moves on only while a wait or a blocked send is
 * pumping. The wait methods loop over pump until their condition, the program's end or a deadline.
 */
#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace ostov::e2e {

namespace {

// The copies that startJob makes with dup2 do not inherit this flag, so the program keeps its
// three standard streams and not these descriptors.
void setCloseOnExec(int fd) { check(fcntl(fd, F_SETFD, FD_CLOEXEC), "fcntl"); }

// Never negative, because poll takes a negative timeout as no limit. A remainder of 0.4 ms becomes
// 0: poll then returns at once and the caller's loop checks its deadline again.
std::chrono::milliseconds timeLeft(Clock::time_point deadline) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// Cells a UTF-8 text takes: one per code point, as the program writes no wide characters.
int cellCount(std::string_view text) {
    // Skips continuation bytes (binary 10xxxxxx): "é" is C3 A9, of which only C3 counts, so it
    // takes one cell.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

bool operator==(const TerminalModes& a, const TerminalModes& b) {
    const termios& x = a.value;
    const termios& y = b.value;
    return x.c_iflag == y.c_iflag && x.c_oflag == y.c_oflag && x.c_cflag == y.c_cflag && x.c_lflag == y.c_lflag &&
           std::memcmp(x.c_cc, y.c_cc, sizeof x.c_cc) == 0 && cfgetispeed(&x) == cfgetispeed(&y) &&
           cfgetospeed(&x) == cfgetospeed(&y);
}

std::ostream& operator<<(std::ostream& out, const TerminalModes& modes) {
    const termios& t = modes.value;
    out << std::hex << "iflag 0x" << t.c_iflag << ", oflag 0x" << t.c_oflag << ", cflag 0x" << t.c_cflag << ", lflag 0x"
        << t.c_lflag << ", cc";
    // cc_t is a character type, so without the cast the stream would print raw control characters.
    // Hex is still in force: 127 appears as 7f.
    for (cc_t c : t.c_cc) out << ' ' << static_cast<unsigned>(c);
    return out << std::dec << ", speeds " << cfgetispeed(&t) << '/' << cfgetospeed(&t);
}

PtySession::PtySession(SessionOptions options) : screen_(options.columns, options.rows) {
    ::signal(SIGPIPE, SIG_IGN);
    ExecArguments exec(options.program, options.arguments, programEnvironment(options.colours, options.variables));
    exec.limitAddressSpace(options.addressSpaceLimit);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_xpixel = static_cast<unsigned short>(options.pixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(options.pixelHeight);
    int slave = -1;
    // The size is set as the terminal is created, so the program finds it at its first query.
    check(openpty(&master_, &slave, nullptr, nullptr, &size), "openpty");
    setCloseOnExec(master_);
    setCloseOnExec(slave);
    // Read before the program exists, so that nothing it does can come first.
    check(tcgetattr(master_, &modesBefore_.value), "tcgetattr");
    int inputFds[2] = {-1, -1};
    int outputFds[2] = {-1, -1};
    if (options.input == Input::Pipe) check(pipe2(inputFds, O_CLOEXEC), "pipe2");
    if (options.output == Output::Pipe) check(pipe2(outputFds, O_CLOEXEC), "pipe2");
    // Needs Output::Pipe: otherwise the descriptor is still -1 and fcntl fails. The kernel may
    // round the capacity up, so stallOutput asks for the real one.
    if (options.outputPipeSize > 0) check(fcntl(outputFds[0], F_SETPIPE_SZ, options.outputPipeSize), "F_SETPIPE_SZ");

    // An input of -1 makes startJob close standard input.
    job_.emplace(exec, JobStreams{slave,
                                  options.input == Input::Closed ? -1
                                  : inputFds[0] >= 0             ? inputFds[0]
                                                                 : slave,
                                  outputFds[1] >= 0 ? outputFds[1] : slave});
    // While the test held the slave side, reading the master would not report that the program's
    // side has gone.
    close(slave);
    // With a capacity set, the write end stays for stallOutput (the program does not inherit it).
    if (options.outputPipeSize > 0) std::swap(outputWriter_, outputFds[1]);
    // A write end kept here would hold off the output's end of file, and a kept read end would
    // hide from send that the program has stopped reading. After the swap above, outputFds[1] is
    // -1 and is passed over.
    for (const int fd : {inputFds[0], outputFds[1]}) {
        if (fd >= 0) close(fd);
    }
    inputPipe_ = inputFds[1];
    outputPipe_ = outputFds[0];
    // readFrom reads until EAGAIN, and writeAll needs EAGAIN to know when to pump, so none of
    // these may block.
    for (const int fd : {master_, inputPipe_, outputPipe_}) {
        if (fd >= 0) setNonBlocking(fd);
    }
    // Only collected here: sending at once could pump and feed the screen again in the middle of a
    // feed.
    if (options.answersQueries) screen_.onReply([this](std::string_view reply) { replies_ += reply; });
}

PtySession::~PtySession() {
    // Comes before the closing, so that the program is killed and does not see its terminal hang
    // up first.
    job_->killAndReap();
    for (const int fd : {inputPipe_, outputPipe_, master_}) {
        if (fd >= 0) close(fd);
    }
}

bool PtySession::readFrom(int fd, bool toScreen) {
    for (;;) {
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            const std::string_view bytes(buffer, static_cast<size_t>(got));
            if (fd == master_) output_ += bytes;
            if (fd == outputPipe_) {
                // Cuts the filler out by position. With beforeFiller_ 100 and filler_ 3986, a read
                // of 4096 bytes keeps the first 100, drops 3986 and keeps the last 10. The
                // counters carry over when the filler spans several reads; once both are 0,
                // everything is kept.
                const std::size_t before = std::min(beforeFiller_, bytes.size());
                beforeFiller_ -= before;
                const std::size_t filler = std::min(filler_, bytes.size() - before);
                filler_ -= filler;
                pipedOutput_ += bytes.substr(0, before);
                pipedOutput_ += bytes.substr(before + filler);
                if (toScreen) {
                    screen_.feed(bytes.substr(0, before));
                    screen_.feed(bytes.substr(before + filler));
                }
                continue;
            }
            if (toScreen) screen_.feed(bytes);
        } else if (got == 0 || errno == EIO) {
            // A pipe reports this as 0 bytes, the master of a pseudo-terminal as EIO.
            return false;  // every holder of the other side has gone
        } else if (errno == EAGAIN) {
            return true;
        } else if (errno != EINTR) {
            check(-1, "read");
        }
    }
}

void PtySession::pump(std::chrono::milliseconds timeout, int writeFd) {
    // poll ignores entries with a negative descriptor, which is how closed or stalled sources are
    // left out.
    pollfd fds[4] = {{masterOpen_ ? master_ : -1, POLLIN, 0},
                     {stalled_ ? -1 : outputPipe_, POLLIN, 0},
                     {job_->eventFd(), POLLIN, 0},
                     {writeFd, POLLOUT, 0}};
    if (fds[0].fd < 0 && fds[1].fd < 0 && fds[2].fd < 0 && writeFd < 0) return;
    if (poll(fds, 4, static_cast<int>(timeout.count())) < 0 && errno != EINTR) check(-1, "poll");
    // While the output pipe is open, the terminal's bytes go to output_ but not to the screen.
    if (masterOpen_) masterOpen_ = readFrom(master_, outputPipe_ < 0);
    if (outputPipe_ >= 0 && !stalled_ && !readFrom(outputPipe_, true)) closeOutput();
    job_->takeEvents();
    if (!replies_.empty() && masterOpen_) {
        // Emptied before sending, because writeAll may call pump again, which would otherwise send
        // the same replies twice.
        const std::string replies = std::exchange(replies_, {});
        writeAll(master_, replies);
    }
}

void PtySession::writeAll(int fd, std::string_view bytes) {
    const auto deadline = Clock::now() + PatienceLimit;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
        } else if (errno == EAGAIN && Clock::now() < deadline) {
            pump(timeLeft(deadline), fd);  // the program may be waiting for us to read
        } else if (errno != EINTR) {
            // Reached on a real error such as EPIPE, or when the deadline passes with the pipe or
            // terminal still full. The failure does not throw: the remaining keys are dropped and
            // the test goes on.
            ADD_FAILURE() << "cannot send keys: " << std::strerror(errno) << "\n" << screen_.dump();
            return;
        }
    }
}

void PtySession::send(std::string_view keys) { writeAll(inputPipe_ >= 0 ? inputPipe_ : master_, keys); }

void PtySession::closeInput() {
    if (inputPipe_ >= 0) close(inputPipe_);
    // With -1 a second call or the destructor does not close the number again, and send turns to
    // the terminal.
    inputPipe_ = -1;
}

void PtySession::closeOutput() {
    if (outputPipe_ >= 0) close(outputPipe_);
    outputPipe_ = -1;
}

void PtySession::resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    check(ioctl(master_, TIOCSWINSZ, &size), "TIOCSWINSZ");
    // Output drawn for the new size is read by a later pump, when the emulator already has that
    // size.
    screen_.resize(columns, rows);
}

void PtySession::hangUp() {
    // The leader and the program hold no copy of the master, so this close is the last and hangs
    // the terminal up.
    close(master_);
    master_ = -1;
    masterOpen_ = false;
}

testing::AssertionResult PtySession::waitUntil(std::string_view what,
                                               const std::function<bool(const VirtualScreen&)>& shown) {
    const auto deadline = Clock::now() + PatienceLimit;
    while (true) {
        // Checked before the end and the deadline, so a screen completed by the program's last
        // bytes still counts.
        if (shown(screen_)) return testing::AssertionSuccess();
        if (!outputOpen()) {
            return testing::AssertionFailure()
                   << "the program ended (" << job_->status() << ") before the screen showed " << what << "\n"
                   << screen_.dump();
        }
        if (Clock::now() >= deadline) {
            return testing::AssertionFailure()
                   << "after " << PatienceLimit.count() << " s the screen does not show " << what << "\n"
                   << screen_.dump();
        }
        pump(timeLeft(deadline));
    }
}

testing::AssertionResult PtySession::waitForText(int column, int row, std::string_view text) {
    std::ostringstream what;
    what << '"' << text << "\" at " << CellPosition{column, row};
    return waitUntil(what.str(),
                     [&](const VirtualScreen& screen) { return screen.text(column, row, cellCount(text)) == text; });
}

testing::AssertionResult PtySession::waitStopped() {
    const auto deadline = Clock::now() + PatienceLimit;
    while (!job_->stopped()) {
        if (job_->ended()) {
            return testing::AssertionFailure() << "the program ended (" << job_->status() << ") instead of stopping\n"
                                               << screen_.dump();
        }
        if (Clock::now() >= deadline) {
            return testing::AssertionFailure()
                   << "after " << PatienceLimit.count() << " s the program has not stopped\n"
                   << screen_.dump();
        }
        pump(timeLeft(deadline));
    }
    return testing::AssertionSuccess();
}

void PtySession::stallOutput(int room) {
    stalled_ = true;
    if (outputWriter_ < 0) throw std::logic_error("stallOutput without outputPipeSize");
    const int capacity = fcntl(outputWriter_, F_GETPIPE_SZ);
    check(capacity, "F_GETPIPE_SZ");
    // With capacity 4096, room 10 and 100 bytes unread, the filler is 3986 bytes. If room and
    // unread bytes already exceed the capacity, it is empty.
    const std::string filler(static_cast<std::size_t>(std::max(capacity - room - outputUnread(), 0)), ' ');
    // Counted before the filler goes in, since outputUnread would count that too.
    beforeFiller_ = static_cast<std::size_t>(outputUnread());
    filler_ = filler.size();
    setNonBlocking(outputWriter_);
    check(static_cast<int>(write(outputWriter_, filler.data(), filler.size())), "write");
    close(outputWriter_);
    outputWriter_ = -1;
}

void PtySession::resumeOutput() { stalled_ = false; }

int PtySession::outputUnread() const {
    int unread = 0;
    check(ioctl(outputPipe_, FIONREAD, &unread), "FIONREAD");
    return unread;
}

ExitStatus PtySession::waitExit(std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    // The job's end may be reported before its last output is read, so both are awaited. A stalled
    // pipe is not read and could not show its end.
    while ((outputOpen() && !stalled_) || !job_->ended()) {
        if (Clock::now() >= deadline) {
            ADD_FAILURE() << "the program was still running after " << limit.count() << " s\n" << screen_.dump();
            job_->killAndReap();
            return {};
        }
        pump(timeLeft(deadline));
    }
    return job_->status();
}

TerminalModes PtySession::modes() const {
    TerminalModes modes;
    // On Linux, asking the master gives the modes of the program's side. After hangUp there is no
    // descriptor left to ask.
    check(tcgetattr(master_, &modes.value), "tcgetattr");
    return modes;
}

}  // namespace ostov::e2e
