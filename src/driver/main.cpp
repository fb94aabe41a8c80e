#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/command_line.h"
#include "driver/program_outcome.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "platform/picture_files.h"
#include "platform/picture_support.h"
#include "platform/terminal.h"

namespace {

ostov::GraphStore store;

int badCommandLine(const std::string& error) {
    std::cerr << "ostov: " << error << "\nПодробнее: ostov --help\n";
    return static_cast<int>(ostov::ExitCode::BadCommandLine);
}

// Runs the dialog in the terminal; the terminal is restored before this
// returns, and a picture still shown is gone.
ostov::Outcome runInTerminal(ostov::platform::TerminalSettings settings, std::vector<std::string>& fileFailures) {
    using namespace ostov;
    Outcome outcome;
    try {
        platform::Terminal terminal(std::move(settings));
        Console console(terminal);
        const auto graphics = std::make_unique<graphics::Graphics>(console, terminal);
        outcome = runToOutcome(console, *graphics, store);
        // The last text frame, so that what the stop wrote ("^C") is seen.
        try {
            terminal.close();
            console.present();
        } catch (const std::exception&) {
        }
        fileFailures = terminal.pictureFileFailures();
    } catch (...) {
        const Outcome failure = outcomeOf(std::current_exception());
        if (outcome.code == ExitCode::Normal) outcome = failure;
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ostov;
    const CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.command) {
        case Command::Help:
            std::cout << usageText();
            return 0;
        case Command::Version:
            std::cout << versionText();
            return 0;
        case Command::Invalid: return badCommandLine(commandLine.error);
        case Command::Run: break;
    }

    platform::TerminalSettings settings;
    settings.colours = platform::colourModeFor(std::getenv("COLORTERM"));
    settings.environment = platform::currentPictureEnvironment(settings.keyboardFd, settings.screenFd);
    if (commandLine.graphicsMode) {
        const auto mode = platform::parseGraphicsMode(*commandLine.graphicsMode);
        if (!mode) {
            return badCommandLine("неизвестный режим рисунков «" + *commandLine.graphicsMode +
                                  "» (возможны auto, kitty, iterm, sixel, symbols, none)");
        }
        settings.pictureMode = *mode;
    }
    if (commandLine.savePicturesDirectory) {
        if (const auto problem = platform::pictureDirectoryProblem(*commandLine.savePicturesDirectory)) {
            return badCommandLine("--save-pictures: " + *problem);
        }
        settings.savePicturesDirectory = commandLine.savePicturesDirectory;
    }

    std::vector<std::string> fileFailures;
    const Outcome outcome = runInTerminal(std::move(settings), fileFailures);
    if (!outcome.message.empty()) std::cerr << "ostov: " << outcome.message << '\n';
    for (const std::string& failure : fileFailures) std::cerr << "ostov: рисунок не сохранён: " << failure << '\n';
    return static_cast<int>(outcome.code);
}
