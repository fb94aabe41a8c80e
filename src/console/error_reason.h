#pragma once

#include <string>

namespace ostov {

// Why a system call failed, in the dialog's language: our own words for the
// reasons a user meets with files, devices and FIFOs, the system's for the
// rest.
std::string errorReason(int error);

}  // namespace ostov
