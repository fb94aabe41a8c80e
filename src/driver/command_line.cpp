#include "driver/command_line.h"

#include <array>

#include "console/safe_text.h"

namespace ostov {
namespace {

// An option with a value: given once at most, or (values) as often as wanted.
struct ValueOption {
    std::string_view name;
    std::optional<std::string> CommandLine::*value = nullptr;
    std::vector<std::string> CommandLine::*values = nullptr;
};

constexpr std::array<ValueOption, 4> ValueOptions = {{
    {"--graphics", &CommandLine::graphicsMode},
    {"--save-pictures", &CommandLine::savePicturesDirectory},
    {"--graph", nullptr, &CommandLine::graphFiles},
    {"--save-report", &CommandLine::saveReportFile},
}};

// An option without a value, given once at most.
struct FlagOption {
    std::string_view name;
    bool PassOptions::*flag;
};

constexpr std::array<FlagOption, 4> FlagOptions = {{
    {"--steps", &PassOptions::steps},
    {"--explain", &PassOptions::explain},
    {"--weights", &PassOptions::weights},
    {"--overlay", &PassOptions::overlay},
}};

const FlagOption* flagOption(std::string_view argument) {
    for (const FlagOption& candidate : FlagOptions) {
        if (argument == candidate.name) return &candidate;
    }
    return nullptr;
}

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
        const bool help = argument == "--help" || argument == "-h";
        if (help || argument == "--version") {
            // An answer instead of a run, once the rest has been checked; the first one asked wins.
            if (answer == Command::Run) answer = help ? Command::Help : Command::Version;
            continue;
        }
        if (const FlagOption* flag = flagOption(argument)) {
            if (line.pass.*(flag->flag)) return invalid("параметр «" + std::string(flag->name) + "» указан дважды");
            line.pass.*(flag->flag) = true;
            continue;
        }
        if (const FlagOption* flag = flagOption(argument.substr(0, argument.find('=')))) {
            return invalid("у параметра «" + std::string(flag->name) + "» не бывает значения");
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
        if (option == nullptr) return invalid("неизвестный параметр «" + safeText(argument) + "»");
        if (value->empty()) return invalid("у параметра «" + std::string(option->name) + "» пустое значение");
        if (option->values != nullptr) {
            (line.*(option->values)).push_back(std::move(*value));
            continue;
        }
        if (line.*(option->value)) return invalid("параметр «" + std::string(option->name) + "» указан дважды");
        line.*(option->value) = std::move(value);
    }
    line.command = answer;
    return line;
}

std::string_view usageText() {
    return "Использование: ostov [--graphics РЕЖИМ] [--save-pictures КАТАЛОГ]\n"
           "                     [--graph ФАЙЛ]... [--save-report ФАЙЛ]\n"
           "                     [--steps] [--explain] [--weights] [--overlay]\n"
           "       ostov -h | --help | --version\n"
           "Поиск минимального остовного дерева взвешенного связного графа.\n"
           "Без параметров запускает диалог в терминале (не меньше 80 x 25).\n"
           "  --graphics РЕЖИМ         как показывать рисунки графа: auto (по умолчанию,\n"
           "                           по возможностям терминала), kitty, iterm, sixel,\n"
           "                           symbols (цветными символами) или none (без\n"
           "                           дисплея: первый же рисунок завершает программу\n"
           "                           с кодом 1)\n"
           "  --save-pictures КАТАЛОГ  сохранять каждый показанный рисунок в КАТАЛОГ\n"
           "                           как picture-1.png, picture-2.png, ... и рядом\n"
           "                           picture-1.svg, ... для печати\n"
           "  --graph ФАЙЛ             ввести за пользователя графы из ФАЙЛА, по одному\n"
           "                           на проход; можно указать несколько раз\n"
           "  --save-report ФАЙЛ       дописывать в ФАЙЛ каждый проход: граф и весь\n"
           "                           результат поиска; ФАЙЛ читается через --graph\n"
           "  --steps                  выводить результат поиска по строке на клавишу;\n"
           "                           Esc выводит остаток сразу; рисунок дерева\n"
           "                           сначала показывает рост дерева по шагам\n"
           "  --explain                после суммы длин сказать, есть ли другое остовное\n"
           "                           дерево той же длины, и если есть, какой заменой\n"
           "                           ребра оно получается\n"
           "  --weights                показать на обоих рисунках длину каждого ребра\n"
           "  --overlay                на рисунке дерева показать и весь граф: рёбра,\n"
           "                           не вошедшие в дерево, тёмно-серым\n"
           "  -h, --help               показать эту справку и выйти\n"
           "  --version                показать версию и выйти\n";
}

std::string_view versionText() { return "ostov " OSTOV_VERSION "\n"; }

}  // namespace ostov
