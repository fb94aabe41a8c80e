#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/language.h"

namespace ostov {

// A text of a texts table: the program's own words (Russian), which read
// in the language chosen as the program starts wherever they are used as
// words. A table's words are its catalogues' message ids.
class Text {
public:
    template <std::size_t Size>
    constexpr Text(const char (&source)[Size]) : source_(source, Size - 1) {}

    constexpr std::string_view source() const { return source_; }
    constexpr std::string_view in(Language language) const {
        return language == Russian ? source_ : translationIn(catalogues::All[language.index - 1], source_);
    }
    // In the language chosen.
    operator std::string_view() const { return in(currentLanguage()); }
    // The same, ended by NUL: a table's words and a catalogue's are each one
    // string literal.
    const char* c_str() const { return static_cast<std::string_view>(*this).data(); }

    // The text in every language, Russian first.
    constexpr std::array<std::string_view, LanguageCount> inEveryLanguage() const {
        std::array<std::string_view, LanguageCount> all{};
        for (const Language language : everyLanguage()) all[language.index] = in(language);
        return all;
    }

private:
    std::string_view source_;
};

}  // namespace ostov
