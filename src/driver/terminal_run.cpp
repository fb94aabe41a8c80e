/*
 * Builds the chain a run works on and turns whatever it throws into an outcome. Keys reach the
 * console from the device through the saving display and then the fed keyboard; pictures go
 * through the same saving display.
 */
#include "driver/terminal_run.h"

#include <optional>

#include "driver/fed_keyboard.h"
#include "driver/graphs_typed_ahead.h"
#include "driver/report_saving.h"

namespace ostov {

Outcome runInTerminal(const TakeOver& takeOver, const RunAdditions& additions) {
    try {
        // Declared first and so destroyed last: when an exception leaves the block, the terminal
        // is handed back before the catch builds the outcome.
        const std::unique_ptr<RunTerminal> terminal = takeOver();
        SavingDisplay saving(terminal->display(), terminal->device(), additions.savePicture);
        FedKeyboard keyboard(saving);
        Console console(keyboard, terminal->output());
        GraphsTypedAhead typedAhead(keyboard, additions.graphFiles, additions.randomGraphs,
                                    console.writesLines() ? KeyWaits::Lines : KeyWaits::Keys);
        // Both stay out here because hooks may point into them for the whole run.
        std::optional<ReportSaving> saved;
        std::optional<JoinedHooks> both;
        PassHooks* hooks = &typedAhead;
        if (additions.report != nullptr)
            hooks = &both.emplace(typedAhead, saved.emplace(*additions.report, &typedAhead));
        const auto graphics = std::make_unique<graphics::Graphics>(console, saving);
        return runToOutcome(console, *graphics, saving, hooks, additions.pass, [&terminal, &keyboard] {
            keyboard.flush();
            terminal->flush();
        });
    } catch (...) {
        return outcomeOf(std::current_exception());
    }
}

}  // namespace ostov
