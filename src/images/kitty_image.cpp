/*
 * Builds the kitty graphics protocol's commands as strings, for the caller to send to the
 * terminal. A command is its start, comma-separated keys, a ';' and payload where it has one, and
 * the terminator. A transfer stays open while its chunks say m=1, which kittyKeysSayMore detects
 * in a command's keys and kittyLastChunk ends.
 */
#include "images/kitty_image.h"

#include <algorithm>

#include "ansi/escape_sequences.h"
#include "images/base64.h"

namespace ostov::images {
namespace {

constexpr std::string_view CommandStart = ansi::sequence::KittyGraphicsStart;
constexpr std::string_view CommandEnd = ansi::sequence::StringTerminator;
constexpr char PayloadStart = ';';
// Transmit and show a PNG; then the id; keep the cursor still, answer nothing.
constexpr std::string_view ShowKeys = "a=T,f=100";
constexpr std::string_view QuietAndStill = ",C=1,q=2";
constexpr std::string_view LaterChunkKeys = "q=2";
constexpr std::string_view MoreChunks = ",m=1";
constexpr std::string_view LastChunk = ",m=0";
// Delete by id, and free the data with the placement (upper-case I).
constexpr std::string_view DeleteKeys = "a=d,d=I";
constexpr std::string_view Quiet = ",q=2";

void appendKey(std::string& out, std::string_view key, uint32_t value) {
    out += ',';
    out += key;
    out += '=';
    ansi::sequence::appendNumber(out, static_cast<uint32_t>(value));
}

}  // namespace

std::string kittyShowImage(std::string_view png, uint32_t imageId) {
    std::string payload;
    appendBase64(payload, png);
    // Rounded up: 10000 base64 bytes give (10000 + 4095) / 4096 = 3 chunks. An empty payload still
    // gets one command, which carries the keys and m=0.
    const std::size_t chunks = std::max<std::size_t>(1, (payload.size() + KittyChunkSize - 1) / KittyChunkSize);

    std::string out;
    out.reserve(payload.size() + chunks * 32);
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        out += CommandStart;
        // Only the first chunk names the action, format and id; the later ones continue the open
        // transfer.
        if (chunk == 0) {
            out += ShowKeys;
            appendKey(out, "i", imageId);
            out += QuietAndStill;
        } else {
            out += LaterChunkKeys;
        }
        out += chunk + 1 < chunks ? MoreChunks : LastChunk;
        out += PayloadStart;
        out += std::string_view(payload).substr(chunk * KittyChunkSize, KittyChunkSize);
        out += CommandEnd;
    }
    return out;
}

std::string kittyLastChunk() {
    std::string out(CommandStart);
    out += LaterChunkKeys;
    out += LastChunk;
    out += PayloadStart;
    out += CommandEnd;
    return out;
}

bool kittyKeysSayMore(std::string_view keys) {
    constexpr std::string_view More = MoreChunks.substr(1);
    while (!keys.empty()) {
        const auto comma = keys.find(',');
        // Whole keys are compared, so m=10 does not pass for m=1. Without a comma, substr takes
        // all that is left, so the last key is tested too.
        if (keys.substr(0, comma) == More) return true;
        if (comma == std::string_view::npos) break;
        keys.remove_prefix(comma + 1);
    }
    return false;
}

std::string kittyDeleteImage(uint32_t imageId) {
    std::string out(CommandStart);
    out += DeleteKeys;
    appendKey(out, "i", imageId);
    out += Quiet;
    out += CommandEnd;
    return out;
}

}  // namespace ostov::images
