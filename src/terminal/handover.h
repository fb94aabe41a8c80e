#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "ansi/terminal_size.h"
#include "files/write_all.h"
#include "images/string_cut.h"
#include "terminal/crash_guard.h"
#include "terminal/raw_keyboard.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_texts.h"

namespace ostov::terminal {

// The terminal taken over from the shell and given back: the signals
// caught, the keyboard raw, the crash guard, and the screen's descriptor,
// to which every byte goes. Members in the order the terminal is taken
// over; they give it back in reverse.
class Handover {
public:
    // How long the last bytes may wait for a terminal that does not read.
    static constexpr std::chrono::seconds HandBackLimit{1};

    // Takes the terminal over, then writes start. Typed in lines (--plain),
    // nothing is written but what the run sends: no colours or cursor given
    // back, on the way out or after a crash.
    Handover(int keyboardFd, int screenFd, std::string_view start, Typing typing = Typing::Keys);
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;

    SignalPipe& signals() { return signals_; }
    bool keyboardIsTerminal() const { return keyboard_.isTerminal(); }
    ansi::TerminalSize windowSize() const;

    // A terminal that has hung up ends the run as a hang-up; any other
    // failure throws std::system_error. While the output takes nothing, a
    // stop signal (SIGTERM, SIGHUP, SIGQUIT, SIGINT as Ctrl+Break) throws
    // ProgramStop, and every later send is dropped: only the hand-back, with
    // its limit, is still tried. Other signals are kept for the key wait.
    void send(std::string_view bytes);
    // Whether a stop gave a send up: nothing but the hand-back goes out now.
    bool givenUp() const { return outputStalled_; }

    // What a crash writes before the common hand-back (a picture's removal).
    void setCrashRemoval(std::string_view removal);

    // For SIGTSTP: removal and the hand-back out, the keyboard's modes as
    // they were, the process stopped; once continued, raw again.
    void suspend(std::string_view removal);
    // For SIGCONT: raw again (the shell may have changed the modes).
    void resume();

    // The last bytes (lastBytes: the end of a string a stop cut, removal, the
    // hand-back), waiting for the output at most HandBackLimit, the rest
    // dropped. Nothing is written after them.
    void handBack(std::string_view removal) noexcept;

private:
    // The signal pipe, answered while a write waits for the output.
    class StopWatch final : public files::WriteWatch {
    public:
        explicit StopWatch(Handover& handover) : handover_(handover) {}
        int fd() const override { return handover_.signals_.fd(); }
        void readable() override;
        void took(std::string_view bytes) override { handover_.cut_.took(bytes); }

    private:
        Handover& handover_;
    };

    void write(std::string_view bytes);
    void retakeKeyboard();
    // What a failed write says it was doing (the texts end in NUL).
    const char* writing() const { return (screenIsTerminal_ ? WritingToTerminal : WritingToStandardOutput).c_str(); }

    int screenFd_;
    bool screenIsTerminal_;
    std::string handBackBytes_;  // handBackBytes(), or nothing for lines
    bool handedBack_ = false;
    bool outputStalled_ = false;  // a stop came while the output took nothing
    images::StringCut cut_;       // what the output has taken leaves open
    StopWatch stopWatch_{*this};
    SignalPipe signals_;
    RawKeyboard keyboard_;
    CrashGuard crash_;
};

// Colours back to the terminal's own and the cursor visible; nothing cleared.
std::string handBackBytes();

// The last bytes of a run, in this order: what ends a string that a stop cut
// (else the terminal would read the rest as its data), removal (of a picture
// still shown), handBack.
std::string lastBytes(const images::StringCut& cut, std::string_view removal,
                      std::string_view handBack = handBackBytes());

}  // namespace ostov::terminal
