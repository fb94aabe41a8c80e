#pragma once

#include <stdexcept>
#include <string_view>

namespace ostov::images {

// An image that an encoder could not encode. What it says is the reason in
// the user's words, the one that a picture file not saved is told with.
class EncodeError : public std::runtime_error {
public:
    explicit EncodeError(std::string_view reason) : std::runtime_error(std::string(reason)) {}
};

}  // namespace ostov::images
