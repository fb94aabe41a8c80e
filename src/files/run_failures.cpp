/*
 * Turns the failures kept for pictures and reports into lines: the pictures' come first, then the
 * reports', and within each kind they keep the order of failures_.
 */
#include "files/run_failures.h"

#include <string_view>

#include "console/text_pattern.h"
#include "files/files_texts.h"

namespace ostov::files {

std::vector<std::string> RunFailures::lines() const {
    std::vector<std::string> lines;
    for (const Kind kind : {Kind::Picture, Kind::Report}) {
        const std::string_view told = kind == Kind::Picture ? PictureNotSaved : ReportNotSaved;
        for (const Failure& failure : failures_) {
            if (failure.kind == kind) lines.push_back(fillText(told, {failure.error.line()}));
        }
    }
    return lines;
}

}  // namespace ostov::files
