#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/catalogue.h"

namespace ostov {

// A language the program speaks: its own, Russian, in which every text of
// the texts tables is written, or one of the catalogues of po/, in their order.
struct Language {
    uint8_t index = 0;  // 0 Russian, k the catalogue k
    friend constexpr bool operator==(Language, Language) = default;
};

inline constexpr Language Russian{};
inline constexpr std::size_t LanguageCount = 1 + catalogues::All.size();
inline constexpr std::string_view RussianCode = "ru";

constexpr std::string_view codeOf(Language language) {
    return language.index == 0 ? RussianCode : catalogues::All[language.index - 1].code;
}

// The language of a code as --lang takes it ("ru", "en"), nothing for one
// the program does not speak.
constexpr std::optional<Language> languageNamed(std::string_view code) {
    for (uint8_t i = 0; i < LanguageCount; ++i) {
        if (codeOf(Language{i}) == code) return Language{i};
    }
    return std::nullopt;
}

// Every language, Russian first.
constexpr std::array<Language, LanguageCount> everyLanguage() {
    std::array<Language, LanguageCount> all{};
    for (uint8_t i = 0; i < LanguageCount; ++i) all[i] = Language{i};
    return all;
}

// The values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, nothing for one not set.
struct LocaleVariables {
    std::optional<std::string_view> language{}, lcAll{}, lcMessages{}, lang{};
};

// The language that the first of the variables that is set and not empty
// names (of LANGUAGE, a list, its first entry) by beginning with its code,
// "en_US.UTF-8" English; Russian for any other. This is the program's own
// rule, whatever locales the system has: LANG=C.UTF-8 LANGUAGE=en is English.
Language languageOfLocale(const LocaleVariables& variables);

// The same for a browser's language, "en-US".
Language languageOfTag(std::string_view tag);

// The language of every text, chosen once as the program starts; Russian
// until then.
Language currentLanguage();
void chooseLanguage(Language language);

}  // namespace ostov
