#include "driver/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "console/safe_text.h"
#include "console/text_pattern.h"
#include "driver/driver_texts.h"
#include "graph/graph.h"

namespace ostov {
namespace {

// An option with a value: given once at most, or (values) as often as wanted.
struct ValueOption {
    std::string_view name;
    // An entry sets just one of these two pointers. parseCommandLine tests values first and
    // otherwise stores through value, so an entry with neither would have nowhere to store.
    std::optional<std::string> CommandLine::*value = nullptr;
    std::vector<std::string> CommandLine::*values = nullptr;
};

// The values of the exercises' options as given, read into the pass options once all are known.
struct ExerciseValues {
    std::optional<std::string> method, start, random, seed, language, palette;
};

// The order of entries does not matter although one name begins another: a name matches only as
// the whole argument or right before '='. In "--graphics=auto" the character after "--graph" is
// 'i', so --graph does not take it.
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

// With the language: the options that a link may give as well.
constexpr std::string_view LanguageOption = "--lang";
constexpr std::array<ExerciseOption, 6> ExerciseOptions = {{
    {"--method", &ExerciseValues::method},
    {"--start", &ExerciseValues::start},
    {"--random", &ExerciseValues::random},
    {"--seed", &ExerciseValues::seed},
    {LanguageOption, &ExerciseValues::language},
    {"--palette", &ExerciseValues::palette},
}};

// The dialog as lines of words; not a pass's option but the run's.
constexpr std::string_view PlainOption = "--plain";

// An option without a value, given once at most.
struct FlagOption {
    std::string_view name;
    bool PassOptions::*flag;
};

// The array size must match the list: a size too large would add an entry with an empty name and a
// null flag.
constexpr std::array<FlagOption, 5> FlagOptions = {{
    {"--steps", &PassOptions::steps},
    {"--explain", &PassOptions::explain},
    {"--weights", &PassOptions::weights},
    {"--overlay", &PassOptions::overlay},
    {"--quiz", &PassOptions::quiz},
}};

// Matches the whole name only; the result points into the table, null when no flag has that name.
const FlagOption* flagOption(std::string_view argument) {
    for (const FlagOption& candidate : FlagOptions) {
        if (argument == candidate.name) return &candidate;
    }
    return nullptr;
}

// Starts from a fresh CommandLine, so nothing read before the error reaches the caller.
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
    // The emptiness test comes first because front() needs a character. Comparing end refuses
    // "12x", where from_chars stops at the 'x', and error catches numbers beyond 64 bits. Leading
    // zeros pass: "007" gives 7.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc{} ||
        end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The codes of the languages spoken, "ru, en".
std::string languageCodes() {
    std::string codes;
    for (const Language language : everyLanguage()) {
        if (!codes.empty()) codes += ", ";
        codes += codeOf(language);
    }
    return codes;
}

// The exercises' values and the language into the command line, or what is wrong with them.
std::optional<std::string> readExerciseValues(const ExerciseValues& values, CommandLine& line) {
    auto filled = [](std::string_view pattern, const std::string& value) {
        return fillText(pattern, {safeText(value)});
    };
    PassOptions& pass = line.pass;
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
    if (values.palette) {
        if (*values.palette == "print") {
            pass.palette = PicturePalette::Print;
        } else if (*values.palette != "vga") {
            return filled(UnknownPalette, *values.palette);
        }
    }
    if (values.language) {
        line.language = languageNamed(*values.language);
        if (!line.language) return fillText(UnknownLanguage, {safeText(*values.language), languageCodes()});
    }
    return std::nullopt;
}

// The value of --lang among the arguments; next(i) the one after the i-th,
// which an option written without '=' takes as its value.
std::optional<Language> languageAmong(std::size_t count, const std::function<std::string_view(std::size_t)>& argument,
                                      const std::function<std::optional<std::string_view>(std::size_t)>& next) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = argument(i);
        if (word.starts_with(LanguageOption) && word.size() > LanguageOption.size() &&
            word[LanguageOption.size()] == '=') {
            return languageNamed(word.substr(LanguageOption.size() + 1));
        }
        const bool takesNext = word == LanguageOption ||
                               std::any_of(ValueOptions.begin(), ValueOptions.end(),
                                           [&](const ValueOption& option) { return word == option.name; }) ||
                               std::any_of(ExerciseOptions.begin(), ExerciseOptions.end(),
                                           [&](const ExerciseOption& option) { return word == option.name; });
        if (!takesNext) continue;
        const std::optional<std::string_view> value = next(i);
        if (word == LanguageOption) return value ? languageNamed(*value) : std::nullopt;
        if (value) ++i;
    }
    return std::nullopt;
}

// The options' words read one by one, as the command line gives them or a
// link's parameters; the first error ends the reading.
class OptionReader {
public:
    // The value that follows an option written without '=', nothing when
    // none follows.
    using NextValue = std::function<std::optional<std::string>()>;

    // Whether the options that name files or the terminal are refused (a link).
    explicit OptionReader(bool link) : link_(link) {}

    // What is wrong with the argument, nothing when it is read.
    std::optional<std::string> read(std::string_view argument, const NextValue& next);
    CommandLine finish();

private:
    bool link_;
    CommandLine line_;
    ExerciseValues exercises_;
    Command answer_ = Command::Run;
};

std::optional<std::string> OptionReader::read(std::string_view argument, const NextValue& next) {
    const bool help = argument == "--help" || argument == "-h";
    if (help || argument == "--version") {
        // An answer instead of a run, once the rest has been checked; the first one asked wins.
        if (answer_ == Command::Run) answer_ = help ? Command::Help : Command::Version;
        return std::nullopt;
    }
    if (argument == PlainOption) {
        if (link_) return std::string(PlainNotInLink);
        if (line_.plain) return fillText(OptionTwice, {PlainOption});
        line_.plain = true;
        return std::nullopt;
    }
    if (argument.starts_with(PlainOption) && argument.substr(PlainOption.size()).starts_with('=')) {
        return fillText(FlagWithValue, {PlainOption});
    }
    if (const FlagOption* flag = flagOption(argument)) {
        if (line_.pass.*(flag->flag)) return fillText(OptionTwice, {flag->name});
        line_.pass.*(flag->flag) = true;
        return std::nullopt;
    }
    if (const FlagOption* flag = flagOption(argument.substr(0, argument.find('=')))) {
        return fillText(FlagWithValue, {flag->name});
    }
    // The value of the option candidate, when argument is that option.
    std::optional<std::string> value;
    std::string_view name;
    bool missing = false;
    auto takeValue = [&](std::string_view candidate) -> std::optional<std::string> {
        if (argument == candidate) {
            name = candidate;
            std::optional<std::string> following = next();
            missing = !following;
            return following ? std::move(following) : std::string();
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
    if (!value) return fillText(UnknownOption, {safeText(argument)});
    if (option != nullptr && link_) return fillText(OptionNotInLink, {name});
    if (missing) return fillText(MissingValue, {argument});
    if (value->empty()) return fillText(EmptyValue, {name});
    if (exercise != nullptr) {
        if (exercises_.*(exercise->value)) return fillText(OptionTwice, {name});
        exercises_.*(exercise->value) = std::move(value);
        return std::nullopt;
    }
    if (option->values != nullptr) {
        (line_.*(option->values)).push_back(std::move(*value));
        return std::nullopt;
    }
    if (line_.*(option->value)) return fillText(OptionTwice, {option->name});
    line_.*(option->value) = std::move(value);
    return std::nullopt;
}

CommandLine OptionReader::finish() {
    if (const auto error = readExerciseValues(exercises_, line_)) return invalid(*error);
    // Lines show no pictures, only their words.
    if (line_.plain && line_.graphicsMode) return invalid(std::string(GraphicsWithPlain));
    line_.command = answer_;
    return std::move(line_);
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    OptionReader reader(false);
    for (int i = 1; i < argc; ++i) {
        const auto error = reader.read(argv[i], [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        });
        if (error) return invalid(*error);
    }
    return reader.finish();
}

CommandLine parseLinkOptions(const std::vector<std::string>& parameters) {
    OptionReader reader(true);
    for (const std::string& parameter : parameters) {
        // A parameter "name" or "name=value" is the option "--name" or "--name=value".
        const auto error = reader.read("--" + parameter, [] { return std::optional<std::string>(); });
        if (error) return invalid(*error);
    }
    return reader.finish();
}

std::optional<Language> languageAsked(int argc, const char* const* argv) {
    const auto count = static_cast<std::size_t>(argc > 1 ? argc - 1 : 0);
    return languageAmong(
        count, [argv](std::size_t i) { return std::string_view(argv[i + 1]); },
        [&](std::size_t i) -> std::optional<std::string_view> {
            if (i + 1 >= count) return std::nullopt;
            return std::string_view(argv[i + 2]);
        });
}

std::optional<Language> languageAskedInLink(const std::vector<std::string>& parameters) {
    std::vector<std::string> options;
    for (const std::string& parameter : parameters) options.push_back("--" + parameter);
    return languageAmong(
        options.size(), [&options](std::size_t i) { return std::string_view(options[i]); },
        [](std::size_t) { return std::optional<std::string_view>(); });
}

std::string_view usageText() { return UsageText; }

// OSTOV_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
std::string_view versionText() { return "ostov " OSTOV_VERSION "\n"; }

}  // namespace ostov
