#pragma once

#include "console/console.h"
#include "driver/pass_hooks.h"
#include "driver/pass_options.h"
#include "graphics/graphics.h"

namespace ostov {

// The title, the menus and the passes; returns when Esc answers a menu. The
// pictures of every pass start and end their own graphics mode. The hooks,
// when given, are told of each pass.
void runProgram(Console& console, graphics::Graphics& graphics, PassHooks* hooks = nullptr,
                const PassOptions& options = {});

}  // namespace ostov
