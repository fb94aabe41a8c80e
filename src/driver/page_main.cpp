// The page's main: the same run as the terminal program's, on the terminal,
// storage and downloads of the page. Its arguments are the link's
// parameters, decoded ("quiz", "random=8"); a graph file opened on the page
// is the run's --graph, the page's storage its --save-report, and its
// downloads its --save-pictures. What the terminal program tells on standard
// error goes to the page's message line the same way.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/language.h"
#include "console/run_failures.h"
#include "driver/command_line.h"
#include "driver/driver_texts.h"
#include "driver/program_outcome.h"
#include "driver/random_graphs.h"
#include "driver/report_output.h"
#include "driver/run_lines.h"
#include "driver/terminal_run.h"
#include "graph/graph_file.h"
#include "report/pass_lines.h"
#include "web/page_calls.h"
#include "web/page_pictures.h"
#include "web/page_terminal.h"
#include "web/page_words.h"
#include "web/stored_report.h"

namespace {

// The page's storage as the passes' output.
class PageReport final : public ostov::ReportOutput {
public:
    explicit PageReport(ostov::web::StoredReport& stored) : stored_(stored) {}
    uint32_t lastPass() override { return stored_.lastPass(); }
    std::string localTime() override { return ostov::localTime(); }
    void append(uint32_t pass, std::string_view record) override { stored_.append(pass, record); }

private:
    ostov::web::StoredReport& stored_;
};

class PageRun final : public ostov::RunTerminal {
public:
    ostov::Device& device() override { return terminal_; }
    ostov::graphics::Display& display() override { return terminal_; }
    void flush() override {}

private:
    ostov::web::PageTerminal terminal_;
};

int run(int argc, char** argv) {
    using namespace ostov;
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    // The link's lang, else the browser's language; the page's own words follow it.
    chooseLanguage(languageAskedInLink(parameters).value_or(languageOfTag(web::page::browserLanguage())));
    web::page::showTexts(web::pageTexts());
    const CommandLine link = parseLinkOptions(parameters);
    switch (link.command) {
        case Command::Help: std::cout << std::string_view(LinkHint) << '\n'; return 0;
        case Command::Version: std::cout << versionText(); return 0;
        case Command::Invalid:
            std::cerr << "ostov: " << link.error << '\n' << std::string_view(LinkHint) << '\n';
            return static_cast<int>(ExitCode::UsageOrInputError);
        case Command::Run: break;
    }
    std::vector<GraphFile> graphFiles;
    if (const auto opened = web::page::openedGraphFile()) {
        auto read = readGraphText(opened->text, opened->name);
        if (!read) {
            std::cerr << "ostov: --graph: " << read.error().line() << '\n';
            return static_cast<int>(ExitCode::UsageOrInputError);
        }
        graphFiles.push_back(std::move(*read));
    }
    RunFailures failures;
    web::StoredReport stored(failures);
    PageReport report(stored);
    web::PagePictures pictures;
    std::optional<RandomGraphs> randomGraphs;
    const PassOptions& pass = link.pass;
    if (pass.randomVertices != 0) randomGraphs.emplace(pass.randomVertices, pass.seed.value_or(systemSeed()));
    RunAdditions additions{std::move(graphFiles), &report,
                           [&pictures](const graphics::Drawing& drawing) { pictures.save(drawing); }, pass,
                           randomGraphs ? &*randomGraphs : nullptr};
    const Outcome outcome = runInTerminal([] { return std::make_unique<PageRun>(); }, additions);
    for (const std::string& line : runEndLines(outcome, randomGraphs ? &*randomGraphs : nullptr, pass, failures)) {
        std::cerr << "ostov: " << line << '\n';
    }
    return static_cast<int>(outcome.code);
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    try {
        code = run(argc, argv);
    } catch (...) {
        const ostov::Outcome outcome = ostov::outcomeOf(std::current_exception());
        if (!outcome.message.empty()) std::cerr << "ostov: " << outcome.message << '\n';
        code = static_cast<int>(outcome.code);
    }
    std::cerr.flush();
    ostov::web::page::ended(code);
    return code;
}
