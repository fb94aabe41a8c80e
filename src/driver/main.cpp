#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/command_line.h"
#include "driver/fed_keyboard.h"
#include "driver/graph_keys.h"
#include "driver/pass_files.h"
#include "driver/program_outcome.h"
#include "driver/run_program.h"
#include "graph/graph_file.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "platform/picture_files.h"
#include "platform/picture_support.h"
#include "platform/report_file.h"
#include "platform/terminal.h"
#include "platform/text_file.h"

namespace {

int badCommandLine(const std::string& error) {
    std::cerr << "ostov: " << error << "\nПодробнее: ostov --help\n";
    return static_cast<int>(ostov::ExitCode::BadCommandLine);
}

// A file named on the command line that cannot be used: its one line says
// all, so no hint follows.
int badFile(const std::string& error) {
    std::cerr << error << '\n';
    return static_cast<int>(ostov::ExitCode::BadCommandLine);
}

// The keys of every graph of the files, in order, or the first thing wrong
// with a file ("FILE:LINE: what is wrong").
std::variant<std::vector<std::string>, std::string> graphFileKeys(const std::vector<std::string>& files) {
    using namespace ostov;
    std::vector<std::string> keys;
    for (const std::string& file : files) {
        auto text = platform::readTextFile(file);
        if (text.index() == 1) return std::get<1>(std::move(text));
        auto graphs = readGraphFile(std::get<0>(text));
        if (const auto* error = std::get_if<GraphFileError>(&graphs)) {
            const std::string line = error->line == 0 ? "" : ":" + std::to_string(error->line);
            return file + line + ": " + error->message;
        }
        for (const FileGraph& graph : std::get<std::vector<FileGraph>>(graphs)) keys.push_back(graphKeys(graph));
    }
    return keys;
}

// Runs the dialog in the terminal; the terminal is restored before this
// returns, and a picture still shown is gone.
ostov::Outcome runInTerminal(ostov::platform::TerminalSettings settings, const std::vector<std::string>& passKeys,
                             ostov::ReportOutput* report, const ostov::PassOptions& passOptions,
                             std::vector<std::string>& fileFailures) {
    using namespace ostov;
    Outcome outcome;
    try {
        platform::Terminal terminal(std::move(settings));
        FedKeyboard keyboard(terminal);
        Console console(keyboard);
        PassFiles passFiles(keyboard, passKeys, report);
        const auto graphics = std::make_unique<graphics::Graphics>(console, terminal);
        // The one graph of the run, every pass refilling it.
        const auto store = std::make_unique<GraphStore>();
        // As runToOutcome does, with the options of the command line.
        try {
            runProgram(console, *graphics, *store, &passFiles, passOptions);
        } catch (...) {
            outcome = outcomeOf(std::current_exception());
        }
        // The last text frame, so that what the stop wrote ("^C") is seen. A
        // failure to show it is the outcome, unless the terminal had gone already.
        try {
            terminal.close();
            console.present();
            terminal.flush();
        } catch (...) {
            if (outcome.code != ExitCode::HangUp && outcome.code != ExitCode::SystemError) {
                outcome = outcomeOf(std::current_exception());
            }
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
        case Command::Help: std::cout << usageText(); return 0;
        case Command::Version: std::cout << versionText(); return 0;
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
    // Every graph file is read and checked whole before anything of it is used.
    auto passKeys = graphFileKeys(commandLine.graphFiles);
    if (const auto* error = std::get_if<std::string>(&passKeys)) return badFile(*error);
    std::string reportProblem;
    std::optional<platform::ReportFile> reportFile =
        commandLine.saveReportFile ? platform::ReportFile::open(*commandLine.saveReportFile, reportProblem)
                                   : std::nullopt;
    if (commandLine.saveReportFile && !reportFile) return badFile("ostov: --save-report: " + reportProblem);

    const PassOptions passOptions{.steps = commandLine.steps,
                                  .explain = commandLine.explain,
                                  .weights = commandLine.weights,
                                  .overlay = commandLine.overlay};
    std::vector<std::string> fileFailures;
    const Outcome outcome = runInTerminal(std::move(settings), std::get<std::vector<std::string>>(passKeys),
                                          reportFile ? &*reportFile : nullptr, passOptions, fileFailures);
    if (!outcome.message.empty()) std::cerr << "ostov: " << outcome.message << '\n';
    for (const std::string& failure : fileFailures) std::cerr << "ostov: рисунок не сохранён: " << failure << '\n';
    if (reportFile) {
        for (const std::string& failure : reportFile->failures())
            std::cerr << "ostov: отчёт не сохранён: " << failure << '\n';
    }
    return static_cast<int>(outcome.code);
}
