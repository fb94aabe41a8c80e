#pragma once

#include <string>

namespace ostov::web {

// The page's own words in the language chosen, as lines "name=text" that
// page.js takes by name, after the line "language=CODE".
std::string pageTexts();

}  // namespace ostov::web
