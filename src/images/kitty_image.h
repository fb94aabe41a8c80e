#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostov::images {

// Base64 bytes that one graphics command may carry.
inline constexpr std::size_t KittyChunkSize = 4096;

// The commands that send a PNG file to the terminal as image imageId (not 0)
// and show it at the cursor at its own pixel size, the cursor staying where
// it is, with no answer asked for. A payload longer than one chunk is sent as
// several commands.
std::string kittyShowImage(std::string_view png, uint32_t imageId);

// The command that removes image id from the screen and frees its data.
std::string kittyDeleteImage(uint32_t imageId);

// An empty last chunk: it ends a transfer whose last chunk said more were to
// come, which would otherwise take the next image's commands for its own.
std::string kittyLastChunk();

// Whether the keys of a command (what stands between its G and its ';') say
// that more chunks are to come.
bool kittyKeysSayMore(std::string_view keys);

}  // namespace ostov::images
