#include "driver/command_line.h"

namespace ostov {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) return {};
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") return {Command::Help, {}};
    if (argc == 2 && argument == "--version") return {Command::Version, {}};
    // Report the first argument that does not belong.
    const std::string_view invalid = (argument == "--help" || argument == "--version") ? argv[2] : argument;
    return {Command::Invalid, std::string(invalid)};
}

std::string_view usageText() {
    return "Использование: ostov [--help | --version]\n"
           "Поиск минимального остовного дерева взвешенного связного графа.\n"
           "Без параметров запускает диалог в терминале (не меньше 80 x 25).\n"
           "  --help     показать эту справку и выйти\n"
           "  --version  показать версию и выйти\n";
}

std::string_view versionText() { return "ostov " OSTOV_VERSION "\n"; }

}  // namespace ostov
