#pragma once

#include <string>
#include <string_view>

namespace ostov {

enum class Command { Run, Help, Version, Invalid };

struct CommandLine {
    Command command = Command::Run;
    std::string invalidArgument;  // the argument that was not understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);

std::string_view usageText();
std::string_view versionText();

}  // namespace ostov
