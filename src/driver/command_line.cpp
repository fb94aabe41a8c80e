#include "driver/command_line.h"

#include <array>

namespace ostov {
namespace {

struct ValueOption {
    std::string_view name;
    std::optional<std::string> CommandLine::* value;
};

constexpr std::array<ValueOption, 2> ValueOptions = {{
    {"--graphics", &CommandLine::graphicsMode},
    {"--save-pictures", &CommandLine::savePicturesDirectory},
}};

CommandLine invalid(std::string error) {
    CommandLine line;
    line.command = Command::Invalid;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    Command answer = Command::Run;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "--version") {
            // An answer instead of a run, once the rest has been checked; the first one asked wins.
            if (answer == Command::Run) answer = argument == "--help" ? Command::Help : Command::Version;
            continue;
        }
        const ValueOption* option = nullptr;
        std::optional<std::string> value;
        for (const ValueOption& candidate : ValueOptions) {
            if (argument == candidate.name) {
                option = &candidate;
                if (i + 1 >= argc) return invalid("у параметра «" + std::string(argument) + "» нет значения");
                value = argv[++i];
            } else if (argument.starts_with(candidate.name) && argument.size() > candidate.name.size() &&
                       argument[candidate.name.size()] == '=') {
                option = &candidate;
                value = std::string(argument.substr(candidate.name.size() + 1));
            }
            if (option != nullptr) break;
        }
        if (option == nullptr) return invalid("неизвестный параметр «" + std::string(argument) + "»");
        if (value->empty()) return invalid("у параметра «" + std::string(option->name) + "» пустое значение");
        if (line.*(option->value)) return invalid("параметр «" + std::string(option->name) + "» указан дважды");
        line.*(option->value) = std::move(value);
    }
    line.command = answer;
    return line;
}

std::string_view usageText() {
    return "Использование: ostov [--graphics РЕЖИМ] [--save-pictures КАТАЛОГ]\n"
           "       ostov --help | --version\n"
           "Поиск минимального остовного дерева взвешенного связного графа.\n"
           "Без параметров запускает диалог в терминале (не меньше 80 x 25).\n"
           "  --graphics РЕЖИМ         как показывать рисунки графа: auto (по умолчанию,\n"
           "                           по возможностям терминала), kitty, iterm, sixel,\n"
           "                           symbols (цветными символами) или none (без рисунков)\n"
           "  --save-pictures КАТАЛОГ  сохранять каждый показанный рисунок в КАТАЛОГ\n"
           "                           как picture-1.png, picture-2.png, ...\n"
           "  --help                   показать эту справку и выйти\n"
           "  --version                показать версию и выйти\n";
}

std::string_view versionText() { return "ostov " OSTOV_VERSION "\n"; }

}  // namespace ostov
