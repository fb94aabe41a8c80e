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
#include "driver/random_graphs.h"
#include "driver/report_output.h"
#include "driver/run_program.h"
#include "driver/saving_display.h"
#include "files/picture_files.h"
#include "files/report_file.h"
#include "files/text_file.h"
#include "graph/graph_file.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "images/picture_mode.h"
#include "terminal/current_environment.h"
#include "terminal/terminal.h"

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
        auto text = files::readTextFile(file);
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

// The report file as the passes' output.
class SavedReport final : public ostov::ReportOutput {
public:
    explicit SavedReport(ostov::files::ReportFile& file) : file_(file) {}
    std::string localTime() override { return ostov::files::ReportFile::localTime(); }
    void append(std::string_view record) override { file_.append(record); }

private:
    ostov::files::ReportFile& file_;
};

// Runs the dialog in the terminal; the terminal is restored before this
// returns, and a picture still shown is gone.
ostov::Outcome runInTerminal(ostov::terminal::TerminalSettings settings, const std::vector<std::string>& passKeys,
                             ostov::ReportOutput* report, ostov::files::PictureFiles* pictureFiles,
                             const ostov::PassOptions& passOptions, ostov::RandomGraphs* randomGraphs) {
    using namespace ostov;
    Outcome outcome;
    try {
        terminal::Terminal terminal(std::move(settings));
        SavingDisplay saving(terminal, terminal, [pictureFiles](const graphics::Picture& picture) {
            if (pictureFiles != nullptr) pictureFiles->save(picture);
        });
        FedKeyboard keyboard(saving);
        Console console(keyboard);
        PassFiles passFiles(keyboard, passKeys, report, randomGraphs);
        const auto graphics = std::make_unique<graphics::Graphics>(console, saving);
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
            saving.close();
            console.present();
            terminal.flush();
        } catch (...) {
            if (outcome.code != ExitCode::HangUp && outcome.code != ExitCode::SystemError) {
                outcome = outcomeOf(std::current_exception());
            }
        }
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

    terminal::TerminalSettings settings;
    settings.colours = ansi::colourModeFor(std::getenv("COLORTERM"));
    settings.environment = terminal::currentPictureEnvironment(settings.keyboardFd, settings.screenFd);
    std::optional<files::PictureFiles> pictureFiles;
    if (commandLine.graphicsMode) {
        const auto mode = images::parseGraphicsMode(*commandLine.graphicsMode);
        if (!mode) {
            return badCommandLine("неизвестный режим рисунков «" + *commandLine.graphicsMode +
                                  "» (возможны auto, kitty, iterm, sixel, symbols, none)");
        }
        settings.pictureMode = *mode;
    }
    if (commandLine.savePicturesDirectory) {
        if (const auto problem = files::pictureDirectoryProblem(*commandLine.savePicturesDirectory)) {
            return badCommandLine("--save-pictures: " + *problem);
        }
        pictureFiles.emplace(*commandLine.savePicturesDirectory);
    }
    // Every graph file is read and checked whole before anything of it is used.
    auto passKeys = graphFileKeys(commandLine.graphFiles);
    if (const auto* error = std::get_if<std::string>(&passKeys)) return badFile(*error);
    std::string reportProblem;
    std::optional<files::ReportFile> reportFile =
        commandLine.saveReportFile ? files::ReportFile::open(*commandLine.saveReportFile, reportProblem) : std::nullopt;
    if (commandLine.saveReportFile && !reportFile) return badFile("ostov: --save-report: " + reportProblem);

    std::optional<SavedReport> report;
    if (reportFile) report.emplace(*reportFile);
    std::optional<RandomGraphs> randomGraphs;
    const PassOptions& pass = commandLine.pass;
    if (pass.randomVertices != 0) randomGraphs.emplace(pass.randomVertices, pass.seed.value_or(systemSeed()));
    const Outcome outcome = runInTerminal(std::move(settings), std::get<std::vector<std::string>>(passKeys),
                                          report ? &*report : nullptr, pictureFiles ? &*pictureFiles : nullptr,
                                          commandLine.pass, randomGraphs ? &*randomGraphs : nullptr);
    if (!outcome.message.empty()) std::cerr << "ostov: " << outcome.message << '\n';
    // A seed the user did not choose, so that the exercise can be given again.
    if (randomGraphs && !pass.seed) std::cerr << "ostov: случайные графы: --seed " << randomGraphs->seed() << '\n';
    const std::vector<std::string> noFailures;
    for (const std::string& failure : pictureFiles ? pictureFiles->failures() : noFailures)
        std::cerr << "ostov: рисунок не сохранён: " << failure << '\n';
    if (reportFile) {
        for (const std::string& failure : reportFile->failures())
            std::cerr << "ostov: отчёт не сохранён: " << failure << '\n';
    }
    return static_cast<int>(outcome.code);
}
