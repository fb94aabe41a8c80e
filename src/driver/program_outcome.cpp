#include "driver/program_outcome.h"

#include <system_error>

#include "driver/run_program.h"

namespace ostov {

Outcome outcomeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProgramStop& stop) {
        return {stop.code(), {}};
    } catch (const std::system_error& failure) {
        return {ExitCode::SystemError, failure.what()};
    } catch (const std::exception& failure) {
        return {ExitCode::InternalError, std::string("внутренняя ошибка: ") + failure.what()};
    } catch (...) {
        return {ExitCode::InternalError, "внутренняя ошибка"};
    }
}

Outcome runToOutcome(Console& console, graphics::Graphics& graphics, graphics::Display& display, GraphStore& store,
                     PassHooks* hooks, const PassOptions& options, const FlushFrame& flush) {
    Outcome outcome;
    try {
        runProgram(console, graphics, store, hooks, options);
    } catch (...) {
        outcome = outcomeOf(std::current_exception());
    }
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
