/*
 * Builds the one-line form of a file failure, escaping the name while the reason is added as it
 * stands.
 */
#include "console/file_error.h"

#include "console/error_reason.h"
#include "console/safe_text.h"

namespace ostov {

std::string FileError::line() const {
    std::string line = safeName(what);
    if (lineNumber != 0) line += ":" + std::to_string(lineNumber);
    return line + ": " + reason;
}

FileError describe(const std::string& what, int error) { return {what, errorReason(error)}; }

}  // namespace ostov
