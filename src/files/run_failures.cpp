/*
 * Turns the failures gathered over a run into printable lines, scanning the whole list once for
 * each kind, which groups the kinds without sorting or changing the list.
 */
#include "files/run_failures.h"

#include <string_view>

namespace ostov::files {

std::vector<std::string> RunFailures::lines() const {
    std::vector<std::string> lines;
    for (const Kind kind : {Kind::Picture, Kind::Report}) {
        const std::string_view lead = kind == Kind::Picture ? "рисунок не сохранён: " : "отчёт не сохранён: ";
        for (const Failure& failure : failures_) {
            if (failure.kind == kind) lines.push_back(std::string(lead) + failure.error.line());
        }
    }
    return lines;
}

}  // namespace ostov::files
