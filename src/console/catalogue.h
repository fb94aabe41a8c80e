#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace ostov {

// A language's catalogue, made from po/LANGUAGE.po when the program is
// built: each of the program's own texts (in Russian, the texts tables'
// words) with its translation. Nothing is looked for at run time.
struct CatalogueEntry {
    std::string_view source;
    std::string_view translation;
};

struct Catalogue {
    std::string_view code;  // the language's, "en"
    std::span<const CatalogueEntry> entries;
};

// The entries in the order of their sources, to be looked up by halves.
template <std::size_t N>
constexpr std::array<CatalogueEntry, N> sortedEntries(std::array<CatalogueEntry, N> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.source < b.source; });
    return entries;
}

}  // namespace ostov

#include "catalogues.inc"

namespace ostov {

// The translation of source, or source itself where the catalogue has none.
constexpr std::string_view translationIn(const Catalogue& catalogue, std::string_view source) {
    const auto found =
        std::lower_bound(catalogue.entries.begin(), catalogue.entries.end(), source,
                         [](const CatalogueEntry& entry, std::string_view s) { return entry.source < s; });
    return found != catalogue.entries.end() && found->source == source ? found->translation : source;
}

}  // namespace ostov
