/*
 * Words file failures for the user: only what goes through safeName, reason is added as it stands.
 */
#include "files/file_error.h"

#include "console/error_reason.h"
#include "console/safe_text.h"

namespace ostov::files {

std::string FileError::line() const { return safeName(what) + ": " + reason; }

FileError describe(const std::string& what, int error) { return {what, errorReason(error)}; }

}  // namespace ostov::files
