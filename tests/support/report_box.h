#pragma once

#include <string>
#include <string_view>

namespace ostov::testing {

// The report box as the screen shows it, 17 columns in from the left.
inline const std::string ReportIndent(17, ' ');
inline const std::string ReportHeader = ReportIndent + "╒═══════════ Результат поиска : ════════════╕";
inline const std::string ReportFooter = ReportIndent + "╘═══════════════════════════════════════════╛";

// A line of the box with its text from column 24.
std::string reportBoxLine(std::string_view text);

}  // namespace ostov::testing
