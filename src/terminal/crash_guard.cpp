#include "terminal/crash_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ostov::terminal {
namespace {

constexpr std::array<int, 5> CrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Two buffers, so that the handler always reads a whole one while the other
// is being filled.
struct HandBack {
    std::array<char, CrashGuard::Capacity> bytes{};
    std::size_t length = 0;
};

std::array<HandBack, 2> handBacks;
std::atomic<int> currentHandBack{0};
int keyboard = -1;
int screen = -1;
bool haveModes = false;
termios savedModes{};
std::array<struct sigaction, CrashSignals.size()> previous{};
bool guardLive = false;

extern "C" void giveBackAndCrash(int signal) {
    if (haveModes) ::tcsetattr(keyboard, TCSANOW, &savedModes);
    const HandBack& out = handBacks[currentHandBack.load()];
    [[maybe_unused]] const auto written = ::write(screen, out.bytes.data(), out.length);
    // SA_RESETHAND has put back the default action; a fault raised by the
    // hardware would come again on return, but one sent by kill would not.
    ::raise(signal);
}

}  // namespace

CrashGuard::CrashGuard(int keyboardFd, const termios* modes, int screenFd, std::string_view handBack) {
    // The handler knows one set of modes and one buffer: a second guard would
    // quietly take them over, and its destructor would leave no crash guarded.
    if (guardLive) throw std::logic_error("a second CrashGuard while one is alive");
    keyboard = keyboardFd;
    screen = screenFd;
    haveModes = modes != nullptr;
    if (modes != nullptr) savedModes = *modes;
    setHandBack(handBack);
    for (std::size_t i = 0; i < CrashSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = giveBackAndCrash;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        if (::sigaction(CrashSignals[i], &action, &previous[i]) != 0) {
            const int error = errno;
            while (i-- > 0) ::sigaction(CrashSignals[i], &previous[i], nullptr);
            throw std::system_error(error, std::generic_category(), "sigaction");
        }
    }
    guardLive = true;
}

CrashGuard::~CrashGuard() {
    for (std::size_t i = 0; i < CrashSignals.size(); ++i) ::sigaction(CrashSignals[i], &previous[i], nullptr);
    haveModes = false;
    guardLive = false;
}

void CrashGuard::setHandBack(std::string_view bytes) {
    const int next = 1 - currentHandBack.load();
    HandBack& out = handBacks[next];
    out.length = std::min(bytes.size(), out.bytes.size());
    std::copy_n(bytes.data(), out.length, out.bytes.data());
    currentHandBack.store(next);
}

}  // namespace ostov::terminal
