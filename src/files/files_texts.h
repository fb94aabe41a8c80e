#pragma once

#include "console/text.h"

namespace ostov::files {

// The files' texts: why a file was not used or not saved, and what was cut
// away from one. %1, %2 are the values put in.

// A graph file larger than the program reads: %1 the limit in MiB.
inline constexpr Text TextFileTooLarge = "файл больше %1 МиБ";

// The saved report's pass that failed: %1 the file, %2 the pass.
inline constexpr Text ReportPass = "%1, проход %2";
inline constexpr Text ReportFileGone = "файл удалён или заменён";
// A record that a killed run left torn at the end of the report, cut away
// before the next one is added: %1 its pass; the second when even its first
// line was cut short of the number.
inline constexpr Text TornRecordCut = "оборванная запись прохода %1 удалена";
inline constexpr Text TornRecordCutUnnumbered = "оборванная запись удалена";

}  // namespace ostov::files
