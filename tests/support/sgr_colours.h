#pragma once

#include <string>
#include <string_view>
#include <vector>

// The SGR sequences in a stream of terminal bytes that set a colour: a
// parameter 30-49 (the text and background colours, their defaults, the
// extended 38 and 48) or 90-107 (the bright ones). Each as it was written,
// for a failure message. Header only: the end-to-end tests link none of the
// support library.
namespace ostov::sgr_colours {

inline bool setsAColour(std::string_view parameters) {
    while (true) {
        const std::size_t end = parameters.find_first_of(";:");
        const std::string_view parameter = parameters.substr(0, end);
        int value = 0;
        for (const char digit : parameter) value = value * 10 + (digit - '0');
        if (!parameter.empty() && ((value >= 30 && value <= 49) || (value >= 90 && value <= 107))) return true;
        if (end == std::string_view::npos) return false;
        parameters.remove_prefix(end + 1);
    }
}

inline std::vector<std::string> colourSequences(std::string_view bytes) {
    std::vector<std::string> found;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
        const std::size_t parametersEnd = end;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
        if (end == bytes.size()) break;
        const std::string_view parameters = bytes.substr(at + 2, parametersEnd - at - 2);
        const bool isPrivate = !parameters.empty() && parameters[0] >= 0x3C;
        if (bytes[end] == 'm' && parametersEnd == end && !isPrivate && setsAColour(parameters)) {
            found.emplace_back(bytes.substr(at, end + 1 - at));
        }
    }
    return found;
}

}  // namespace ostov::sgr_colours
