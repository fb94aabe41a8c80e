/*
 * Matches the beginning of a locale or browser tag against the known language codes, and keeps the
 * chosen language in one unsynchronised variable.
 */
#include "console/language.h"

namespace ostov {
namespace {

Language chosen = Russian;

}  // namespace

Language languageOfTag(std::string_view tag) {
    for (const Language language : everyLanguage()) {
        if (tag.starts_with(codeOf(language))) return language;
    }
    return Russian;
}

Language languageOfLocale(const LocaleVariables& variables) {
    std::optional<std::string_view> first = variables.language;
    // A LANGUAGE of ":en" has an empty first entry, so LC_ALL is asked next.
    if (first) first = first->substr(0, first->find(':'));
    for (const std::optional<std::string_view>& value :
         {first, variables.lcAll, variables.lcMessages, variables.lang}) {
        if (value && !value->empty()) return languageOfTag(*value);
    }
    return Russian;
}

Language currentLanguage() { return chosen; }

void chooseLanguage(Language language) { chosen = language; }

}  // namespace ostov
