#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "console/file_error.h"
#include "console/language.h"
#include "console/program_stop.h"
#include "console/run_failures.h"
#include "console/safe_text.h"
#include "console/text_pattern.h"
#include "driver/command_line.h"
#include "driver/driver_texts.h"
#include "driver/program_outcome.h"
#include "driver/random_graphs.h"
#include "driver/report_output.h"
#include "driver/run_lines.h"
#include "driver/terminal_run.h"
#include "files/file_size_limit.h"
#include "files/image_files.h"
#include "files/report_file.h"
#include "files/text_file.h"
#include "graph/graph_file.h"
#include "images/picture_mode.h"
#include "report/pass_lines.h"
#include "terminal/current_environment.h"
#include "terminal/line_terminal.h"
#include "terminal/standard_descriptors.h"
#include "terminal/terminal.h"

namespace {

// An option or a value that is wrong: the hint to the help follows.
int usageError(const std::string& error) {
    std::cerr << "ostov: " << error << '\n' << std::string_view(ostov::UsageHint) << '\n';
    return static_cast<int>(ostov::ExitCode::UsageOrInputError);
}

// A file that an option names and that cannot be used: "ostov: OPTION:
// FILE: reason" (FILE:LINE for a line of a graph file) says all, so no hint
// follows.
int fileError(std::string_view option, const ostov::FileError& error) {
    std::cerr << "ostov: " << option << ": " << error.line() << '\n';
    return static_cast<int>(ostov::ExitCode::UsageOrInputError);
}

// The graphs of every file, in order, or the first thing wrong with a file.
ostov::FileResult<std::vector<ostov::GraphFile>> readGraphFiles(const std::vector<std::string>& files) {
    using namespace ostov;
    std::vector<GraphFile> graphs;
    for (const std::string& file : files) {
        const auto text = files::readTextFile(file);
        if (!text) return text.error();
        auto read = readGraphText(*text, file);
        if (!read) return read.error();
        graphs.push_back(std::move(*read));
    }
    return graphs;
}

// The report file as the passes' output.
class SavedReport final : public ostov::ReportOutput {
public:
    explicit SavedReport(ostov::files::ReportFile& file) : file_(file) {}
    uint32_t lastPass() override { return file_.lastPass(); }
    std::string localTime() override { return ostov::localTime(); }
    void append(uint32_t pass, std::string_view record) override { file_.append(pass, record); }

private:
    ostov::files::ReportFile& file_;
};

// The user's terminal, or the pipes, as lines of words (--plain).
class LinesTerminal final : public ostov::RunTerminal {
public:
    ostov::Device& device() override { return terminal_; }
    ostov::graphics::Display& display() override { return terminal_; }
    void flush() override {}
    ostov::ConsoleOutput output() const override { return ostov::ConsoleOutput::Lines; }

private:
    ostov::terminal::LineTerminal terminal_;
};

// The user's terminal, taken over for the run.
class TakenTerminal final : public ostov::RunTerminal {
public:
    explicit TakenTerminal(ostov::terminal::TerminalSettings settings) : terminal_(std::move(settings)) {}
    ostov::Device& device() override { return terminal_; }
    ostov::graphics::Display& display() override { return terminal_; }
    void flush() override { terminal_.flush(); }

private:
    ostov::terminal::Terminal terminal_;
};

int run(int argc, char** argv) {
    using namespace ostov;
    terminal::openClosedStandardDescriptors();
    files::letWritesPastTheSizeLimitFail();
    // Chosen before anything is told, the help and the command line's errors too.
    chooseLanguage(languageAsked(argc, argv).value_or(languageOfLocale(terminal::currentLocaleVariables())));
    const CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.command) {
        case Command::Help: terminal::writeStandardOutput(usageText()); return 0;
        case Command::Version: terminal::writeStandardOutput(versionText()); return 0;
        case Command::Invalid: return usageError(commandLine.error);
        case Command::Run: break;
    }

    terminal::TerminalSettings settings;
    settings.colours = ansi::colourModeFor(std::getenv("COLORTERM"));
    settings.textColours = terminal::currentTextColours();
    settings.environment = terminal::currentPictureEnvironment(settings.keyboardFd, settings.screenFd);
    if (commandLine.graphicsMode) {
        const auto mode = images::parseGraphicsMode(*commandLine.graphicsMode);
        if (!mode) {
            return usageError(fillText(UnknownGraphicsMode, {safeText(*commandLine.graphicsMode)}));
        }
        settings.pictureMode = *mode;
    }
    // What goes wrong with the files once the run is on, told at its end.
    RunFailures failures;
    std::optional<files::ImageFiles> imageFiles;
    if (commandLine.savePicturesDirectory) {
        auto opened = files::ImageFiles::open(*commandLine.savePicturesDirectory, failures);
        if (!opened) return fileError("--save-pictures", opened.error());
        imageFiles.emplace(std::move(*opened));
    }
    // Every graph file is read and checked whole before anything of it is used.
    auto graphFiles = readGraphFiles(commandLine.graphFiles);
    if (!graphFiles) return fileError("--graph", graphFiles.error());
    std::optional<files::ReportFile> reportFile;
    if (commandLine.saveReportFile) {
        auto opened = files::ReportFile::open(*commandLine.saveReportFile, failures);
        if (!opened) return fileError("--save-report", opened.error());
        reportFile.emplace(std::move(*opened));
    }

    std::optional<SavedReport> report;
    if (reportFile) report.emplace(*reportFile);
    std::optional<RandomGraphs> randomGraphs;
    const PassOptions& pass = commandLine.pass;
    if (pass.randomVertices != 0) randomGraphs.emplace(pass.randomVertices, pass.seed.value_or(systemSeed()));
    RunAdditions additions{
        std::move(*graphFiles), report ? &*report : nullptr, {}, pass, randomGraphs ? &*randomGraphs : nullptr};
    if (imageFiles) {
        additions.savePicture = [&imageFiles](const graphics::Drawing& drawing) { imageFiles->save(drawing); };
    }
    const Outcome outcome = runInTerminal(
        [&settings, plain = commandLine.plain]() -> std::unique_ptr<RunTerminal> {
            if (plain) return std::make_unique<LinesTerminal>();
            return std::make_unique<TakenTerminal>(std::move(settings));
        },
        additions);
    for (const std::string& line : runEndLines(outcome, randomGraphs ? &*randomGraphs : nullptr, pass, failures)) {
        std::cerr << "ostov: " << line << '\n';
    }
    return static_cast<int>(outcome.code);
}

}  // namespace

int main(int argc, char** argv) {
    // The run tells its own failures; this is for those before the terminal
    // is taken over (a file too big for the memory left), which would
    // otherwise abort the program with the runtime's words.
    try {
        return run(argc, argv);
    } catch (...) {
        const ostov::Outcome outcome = ostov::outcomeOf(std::current_exception());
        if (!outcome.message.empty()) std::cerr << "ostov: " << outcome.message << '\n';
        return static_cast<int>(outcome.code);
    }
}
