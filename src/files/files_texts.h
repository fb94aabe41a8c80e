#pragma once

#include <array>
#include <string_view>

namespace ostov::files {

// The files' texts: the saved report's pass headings, and why a file was
// not used or not saved. %1, %2 are the values put in.

// A pass's first line in the saved report: %1 its number, %2 the local time.
// A run numbers its passes on from the headings it finds, so this is also
// what it looks for (pass_lines.h).
inline constexpr std::string_view PassHeading = "# Проход %1, %2";
// The headings of every language that a report may hold: a line that begins
// as one of them does, up to the mark after its number, begins a record.
inline constexpr std::array PassHeadings{PassHeading};
inline constexpr std::string_view TimeUnknown = "время неизвестно";

// A graph file larger than the program reads: %1 the limit in MiB.
inline constexpr std::string_view TextFileTooLarge = "файл больше %1 МиБ";

// The saved report's pass that failed: %1 the file, %2 the pass.
inline constexpr std::string_view ReportPass = "%1, проход %2";
inline constexpr std::string_view ReportFileGone = "файл удалён или заменён";

// A record that a killed run left torn at the end of the report, cut away
// before the next one is added: %1 its pass; the second when even its first
// line was cut short of the number.
inline constexpr std::string_view TornRecordCut = "оборванная запись прохода %1 удалена";
inline constexpr std::string_view TornRecordCutUnnumbered = "оборванная запись удалена";
// A saved report read as a graph file whose last record is torn: %1 its pass.
inline constexpr std::string_view TornRecordRead = "запись прохода %1 оборвана: её конца в файле нет";

// The lines that end a run: %1 is the failure, "FILE: reason", or what was
// done to a file, "FILE: what".
inline constexpr std::string_view PictureNotSaved = "рисунок не сохранён: %1";
inline constexpr std::string_view ReportNotSaved = "отчёт не сохранён: %1";
inline constexpr std::string_view ReportRepaired = "отчёт %1";

}  // namespace ostov::files
