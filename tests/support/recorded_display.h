#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/display.h"
#include "graphics/drawing.h"

namespace ostov::testing {

// A Display that only notes what it was asked to do, in order. Whether it
// can show pictures is fixed when it is made.
class RecordedDisplay final : public graphics::Display {
public:
    enum class Opening : uint8_t { Succeeds, Fails };
    enum class Call : uint8_t { Open, Show, Close };

    explicit RecordedDisplay(Opening opening = Opening::Succeeds) : opening_(opening) {}

    bool open() override;
    void show(const graphics::Drawing& picture) override;
    void close() override;

    const std::vector<Call>& calls() const { return calls_; }
    std::size_t openCount() const { return count(Call::Open); }
    std::size_t showCount() const { return count(Call::Show); }
    std::size_t closeCount() const { return count(Call::Close); }

    // Between show and close: the picture the user would see now.
    bool showing() const { return showing_; }
    // The picture of the last show, kept after close (null before any show).
    const graphics::Drawing* lastDrawing() const { return lastDrawing_; }

private:
    std::size_t count(Call call) const;

    Opening opening_;
    std::vector<Call> calls_;
    bool showing_ = false;
    const graphics::Drawing* lastDrawing_ = nullptr;
};

}  // namespace ostov::testing
