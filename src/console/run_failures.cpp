#include "console/run_failures.h"

#include <string_view>

#include "console/console_texts.h"
#include "console/text_pattern.h"

namespace ostov {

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

}  // namespace ostov
