#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/file_error.h"

namespace ostov {

// The one list of what went wrong with the files of a run without stopping
// it, told at the end: the pictures not saved first, then the report (its
// passes not saved, and what was cut away from it), each in the order it
// happened.
class RunFailures {
public:
    enum class Kind : uint8_t { Picture, Report, ReportRepaired };

    void add(Kind kind, FileError error) { failures_.push_back({kind, std::move(error)}); }

    // One line each: "рисунок не сохранён: PATH: reason", "отчёт PATH: what
    // was cut".
    std::vector<std::string> lines() const;

private:
    struct Failure {
        Kind kind;
        FileError error;
    };
    std::vector<Failure> failures_;
};

}  // namespace ostov
