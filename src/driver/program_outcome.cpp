/*
 * Turns however a run ends, by return or by exception, into an exit code and a message.
 * runToOutcome runs the dialog, hands anything thrown to outcomeOf, and then closes the display
 * and shows the last frame in either case.
 */
#include "driver/program_outcome.h"

#include <new>
#include <system_error>

#include "console/console_texts.h"
#include "console/error_reason.h"
#include "console/text_pattern.h"
#include "driver/driver_texts.h"
#include "driver/run_program.h"

namespace ostov {
namespace {

// "what: reason", the reason in our words when it is an errno.
std::string systemFailure(const std::system_error& failure) {
    const std::string_view line = failure.what();
    const std::string systemWords = ": " + failure.code().message();
    const bool isErrno =
        failure.code().category() == std::generic_category() || failure.code().category() == std::system_category();
    // For "open: No such file or directory" the suffix after "open" is cut and errorReason's words
    // for the same code take its place. Text that does not end in the system's words is kept
    // whole.
    if (!isErrno || !line.ends_with(systemWords)) return std::string(line);
    return std::string(line.substr(0, line.size() - systemWords.size())) + ": " + errorReason(failure.code().value());
}

}  // namespace

// The handlers go from specific to general: system_error and bad_alloc derive from std::exception,
// so its handler placed earlier would take them. The pointer must not be null, as
// rethrow_exception requires.
Outcome outcomeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProgramStop& stop) {
        return {stop.code(), {}};
    } catch (const std::system_error& failure) {
        return {ExitCode::SystemError, systemFailure(failure)};
    } catch (const std::bad_alloc&) {
        return {ExitCode::InternalError, std::string(OutOfMemory)};
    } catch (const std::exception& failure) {
        return {ExitCode::InternalError, fillText(InternalErrorWhat, {failure.what()})};
    } catch (...) {
        return {ExitCode::InternalError, std::string(InternalError)};
    }
}

Outcome runToOutcome(Console& console, graphics::Graphics& graphics, graphics::Display& display, PassHooks* hooks,
                     const PassOptions& options, const FlushFrame& flush) {
    Outcome outcome;
    try {
        runProgram(console, graphics, hooks, options);
    } catch (...) {
        outcome = outcomeOf(std::current_exception());
    }
    // A separate try, so that the closing steps are attempted even when the run itself threw.
    try {
        display.close();
        console.present();
        if (flush) flush();
    } catch (...) {
        if (outcome.code != ExitCode::HangUp && outcome.code != ExitCode::SystemError) {
            outcome = outcomeOf(std::current_exception());
        }
    }
    return outcome;
}

}  // namespace ostov
