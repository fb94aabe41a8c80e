#include "driver/command_line.h"

#include <array>
#include <charconv>

#include "console/safe_text.h"
#include "console/text_pattern.h"
#include "driver/driver_texts.h"
#include "graph/graph.h"

namespace ostov {
namespace {

// An option with a value: given once at most, or (values) as often as wanted.
struct ValueOption {
    std::string_view name;
    std::optional<std::string> CommandLine::*value = nullptr;
    std::vector<std::string> CommandLine::*values = nullptr;
};

// The values of the exercises' options as given, read into the pass options once all are known.
struct ExerciseValues {
    std::optional<std::string> method, start, random, seed;
};

constexpr std::array<ValueOption, 4> ValueOptions = {{
    {"--graphics", &CommandLine::graphicsMode},
    {"--save-pictures", &CommandLine::savePicturesDirectory},
    {"--graph", nullptr, &CommandLine::graphFiles},
    {"--save-report", &CommandLine::saveReportFile},
}};

struct ExerciseOption {
    std::string_view name;
    std::optional<std::string> ExerciseValues::*value;
};

constexpr std::array<ExerciseOption, 4> ExerciseOptions = {{
    {"--method", &ExerciseValues::method},
    {"--start", &ExerciseValues::start},
    {"--random", &ExerciseValues::random},
    {"--seed", &ExerciseValues::seed},
}};

// An option without a value, given once at most.
struct FlagOption {
    std::string_view name;
    bool PassOptions::*flag;
};

constexpr std::array<FlagOption, 5> FlagOptions = {{
    {"--steps", &PassOptions::steps},
    {"--explain", &PassOptions::explain},
    {"--weights", &PassOptions::weights},
    {"--overlay", &PassOptions::overlay},
    {"--quiz", &PassOptions::quiz},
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

// Decimal digits only, in low..high.
std::optional<uint64_t> decimal(std::string_view text, uint64_t low, uint64_t high) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc{} ||
        end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The exercises' values into the pass options, or what is wrong with them.
std::optional<std::string> readExerciseValues(const ExerciseValues& values, PassOptions& pass) {
    auto filled = [](std::string_view pattern, const std::string& value) {
        return fillText(pattern, {safeText(value)});
    };
    if (values.method) {
        if (*values.method == "kruskal") {
            pass.method = GrowthMethod::Kruskal;
        } else if (*values.method != "prim") {
            return filled(UnknownMethod, *values.method);
        }
    }
    if (values.start) {
        const auto start = decimal(*values.start, 1, MaxVertices);
        if (!start) return filled(BadStart, *values.start);
        if (pass.method == GrowthMethod::Kruskal) return std::string(StartWithKruskal);
        pass.start = static_cast<uint8_t>(*start);
    }
    if (values.random) {
        const auto count = decimal(*values.random, 1, MaxVertices);
        if (!count) return filled(BadRandom, *values.random);
        pass.randomVertices = static_cast<uint8_t>(*count);
    }
    if (values.seed) {
        if (!values.random) return std::string(SeedWithoutRandom);
        pass.seed = decimal(*values.seed, 0, UINT64_MAX);
        if (!pass.seed) return filled(BadSeed, *values.seed);
    }
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    ExerciseValues exercises;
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
            if (line.pass.*(flag->flag)) return invalid(fillText(OptionTwice, {flag->name}));
            line.pass.*(flag->flag) = true;
            continue;
        }
        if (const FlagOption* flag = flagOption(argument.substr(0, argument.find('=')))) {
            return invalid(fillText(FlagWithValue, {flag->name}));
        }
        // The value of the option candidate, when argument is that option.
        std::optional<std::string> value;
        std::string_view name;
        bool missing = false;
        auto takeValue = [&](std::string_view candidate) -> std::optional<std::string> {
            if (argument == candidate) {
                name = candidate;
                missing = i + 1 >= argc;
                if (missing) return std::string();
                return std::string(argv[++i]);
            }
            if (argument.starts_with(candidate) && argument.size() > candidate.size() &&
                argument[candidate.size()] == '=') {
                name = candidate;
                return std::string(argument.substr(candidate.size() + 1));
            }
            return std::nullopt;
        };
        const ValueOption* option = nullptr;
        const ExerciseOption* exercise = nullptr;
        for (const ValueOption& candidate : ValueOptions) {
            if ((value = takeValue(candidate.name))) {
                option = &candidate;
                break;
            }
        }
        for (const ExerciseOption& candidate : ExerciseOptions) {
            if (option != nullptr) break;
            if ((value = takeValue(candidate.name))) {
                exercise = &candidate;
                break;
            }
        }
        if (!value) return invalid(fillText(UnknownOption, {safeText(argument)}));
        if (missing) return invalid(fillText(MissingValue, {argument}));
        if (value->empty()) return invalid(fillText(EmptyValue, {name}));
        if (exercise != nullptr) {
            if (exercises.*(exercise->value)) return invalid(fillText(OptionTwice, {name}));
            exercises.*(exercise->value) = std::move(value);
            continue;
        }
        if (option->values != nullptr) {
            (line.*(option->values)).push_back(std::move(*value));
            continue;
        }
        if (line.*(option->value)) return invalid(fillText(OptionTwice, {option->name}));
        line.*(option->value) = std::move(value);
    }
    if (const auto error = readExerciseValues(exercises, line.pass)) return invalid(*error);
    line.command = answer;
    return line;
}

std::string_view usageText() { return UsageText; }

std::string_view versionText() { return "ostov " OSTOV_VERSION "\n"; }

}  // namespace ostov
