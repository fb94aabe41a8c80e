#include <iostream>
#include <system_error>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/command_line.h"
#include "driver/run_program.h"
#include "graph/graph_store.h"
#include "platform/terminal.h"

namespace {

ostov::GraphStore store;

// Runs the dialog in the terminal; the terminal is restored before this returns.
ostov::ExitCode runInTerminal(std::string& message) {
    using namespace ostov;
    ExitCode code = ExitCode::Normal;
    try {
        platform::Terminal terminal;
        Console console(terminal);
        try {
            runProgram(console, store);
        } catch (const ProgramStop& stop) {
            code = stop.code();
        } catch (const std::system_error& error) {
            code = ExitCode::SystemError;
            message = error.what();
        }
        // The last frame, so that what the stop wrote ("^C") is seen.
        try {
            console.present();
        } catch (const std::exception&) {
        }
    } catch (const ProgramStop& stop) {
        code = stop.code();
    } catch (const std::system_error& error) {
        code = ExitCode::SystemError;
        message = error.what();
    }
    return code;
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
        case Command::Invalid:
            std::cerr << "ostov: неизвестный параметр «" << commandLine.invalidArgument << "»\n"
                      << "Подробнее: ostov --help\n";
            return static_cast<int>(ExitCode::BadCommandLine);
        case Command::Run:
            break;
    }
    std::string message;
    const ExitCode code = runInTerminal(message);
    if (!message.empty()) std::cerr << "ostov: " << message << '\n';
    return static_cast<int>(code);
}
