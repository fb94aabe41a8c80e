#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace ostov::graphics {

// A point of some grid: a canvas's pixels, or a view's cells.
struct GridPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(GridPoint, GridPoint) = default;
};

// The points of the 1-pixel line between two points, walked along the major
// axis (x on a tie) from the end with the lower major coordinate, so that a
// line and its reverse have the same points in the same order. The minor
// offset after i steps is floor((2 * i * minorSpan + majorSpan) / (2 *
// majorSpan)): the ideal offset rounded to nearest, a tie to the larger.
class LinePoints {
public:
    LinePoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const auto dx = static_cast<uint64_t>(std::llabs(int64_t{x2} - x1));
        const auto dy = static_cast<uint64_t>(std::llabs(int64_t{y2} - y1));
        xMajor_ = dx >= dy;
        if (xMajor_ ? x1 > x2 : y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        majorStart_ = xMajor_ ? x1 : y1;
        minorStart_ = xMajor_ ? y1 : x1;
        minorStep_ = (xMajor_ ? y2 >= y1 : x2 >= x1) ? 1 : -1;
        majorSpan_ = xMajor_ ? dx : dy;
        minorSpan_ = xMajor_ ? dy : dx;
    }

    bool xMajor() const { return xMajor_; }
    uint32_t count() const { return static_cast<uint32_t>(majorSpan_ + 1); }
    // How many steps from the first point a point of the line is.
    uint32_t indexOf(GridPoint point) const {
        return static_cast<uint32_t>((xMajor_ ? point.x : point.y) - int64_t{majorStart_});
    }
    // How far the line goes at each step, along it: 1 for a level line, up to the square root of 2.
    double stepLength() const {
        if (majorSpan_ == 0) return 1;
        const auto major = static_cast<double>(majorSpan_), minor = static_cast<double>(minorSpan_);
        return std::hypot(major, minor) / major;
    }
    // A dash (and a gap) about `dash` long along the line, in whole steps
    // from the first point: each then ends halfway between two points,
    // however the line slants, where a vector stroke dashed as long (and
    // started half a step before the first point) ends too.
    uint32_t dashSteps(uint16_t dash) const {
        return static_cast<uint32_t>(std::max<long>(1, std::lround(dash / stepLength())));
    }

    GridPoint operator[](uint32_t i) const {
        const uint64_t offset = majorSpan_ == 0 ? 0 : (2 * uint64_t{i} * minorSpan_ + majorSpan_) / (2 * majorSpan_);
        return pointAt(majorStart_ + int64_t{i}, offset);
    }

    // The k-th point from the middle outwards: the middle one, then one step
    // towards the first end, one towards the other, two steps, ...
    GridPoint fromMiddle(uint32_t k) const {
        const uint32_t middle = (count() - 1) / 2;
        // Below the middle there are as many points as above it, or one fewer.
        if (k > 2 * middle) return (*this)[middle + (k - middle)];
        if (k % 2 == 1) return (*this)[middle - (k + 1) / 2];
        return (*this)[middle + k / 2];
    }

    // A point of the line that steps to its neighbours either way, keeping
    // the division's quotient and remainder instead of dividing again: the
    // same points as operator[].
    class Cursor {
    public:
        GridPoint point() const { return line_->pointAt(line_->majorStart_ + int64_t{index_}, offset_); }
        uint32_t index() const { return index_; }
        // The one after; not past the last.
        void forward() {
            ++index_;
            remainder_ += 2 * line_->minorSpan_;
            if (remainder_ >= 2 * line_->majorSpan_) {
                remainder_ -= 2 * line_->majorSpan_;
                ++offset_;
            }
        }
        // The one before; not before the first.
        void back() {
            --index_;
            if (remainder_ < 2 * line_->minorSpan_) {
                remainder_ += 2 * line_->majorSpan_;
                --offset_;
            }
            remainder_ -= 2 * line_->minorSpan_;
        }

    private:
        friend class LinePoints;
        Cursor(const LinePoints& line, uint32_t i) : line_(&line), index_(i) {
            // i * minorSpan is below 2^63 (both below 2^32); a point line has no steps.
            if (line.majorSpan_ == 0) return;
            const uint64_t numerator = 2 * uint64_t{i} * line.minorSpan_ + line.majorSpan_;
            offset_ = numerator / (2 * line.majorSpan_);
            remainder_ = numerator % (2 * line.majorSpan_);
        }
        const LinePoints* line_;
        uint32_t index_;
        uint64_t offset_ = 0;
        uint64_t remainder_ = 0;  // of (2 * index * minorSpan + majorSpan) over 2 * majorSpan
    };
    // Index i, which is below count().
    Cursor cursor(uint32_t i) const { return Cursor(*this, i); }

    // Calls plot(point) for the points inside [0, width) x [0, height), in
    // order, stepping by the error term rather than dividing per point, and
    // stops once the line has left the grid for good, so that a line far off
    // the grid costs at most the grid's size.
    template <typename Plot>
    void visit(int32_t width, int32_t height, Plot plot) const {
        const int64_t majorLimit = xMajor_ ? width : height;
        const int64_t minorLimit = xMajor_ ? height : width;
        const int64_t first = std::max<int64_t>(majorStart_, 0);
        const int64_t last = std::min<int64_t>(majorStart_ + static_cast<int64_t>(majorSpan_), majorLimit - 1);
        if (first > last) return;

        // The state at the first visible step, found without walking up to it.
        // i * minorSpan stays below 2^63: i and minorSpan are both below 2^32.
        const uint64_t steps = static_cast<uint64_t>(first - majorStart_);
        const uint64_t twiceMajor = 2 * majorSpan_;
        const uint64_t product = steps * minorSpan_;
        uint64_t offset = majorSpan_ == 0 ? 0 : product / majorSpan_;
        uint64_t error = majorSpan_ == 0 ? 0 : 2 * (product % majorSpan_) + majorSpan_;
        if (error >= twiceMajor && twiceMajor != 0) {
            error -= twiceMajor;
            ++offset;
        }
        for (int64_t major = first; major <= last; ++major) {
            const int64_t minor = minorStart_ + minorStep_ * static_cast<int64_t>(offset);
            if (minor >= 0 && minor < minorLimit) {
                const auto along = static_cast<int32_t>(major), across = static_cast<int32_t>(minor);
                plot(xMajor_ ? GridPoint{along, across} : GridPoint{across, along});
            } else if ((minorStep_ > 0) == (minor >= minorLimit)) {
                return;  // past the grid in the direction of travel
            }
            error += 2 * minorSpan_;
            if (error >= twiceMajor) {
                error -= twiceMajor;
                ++offset;
            }
        }
    }

private:
    GridPoint pointAt(int64_t major, uint64_t offset) const {
        const auto minor = static_cast<int32_t>(minorStart_ + minorStep_ * static_cast<int64_t>(offset));
        const auto along = static_cast<int32_t>(major);
        return xMajor_ ? GridPoint{along, minor} : GridPoint{minor, along};
    }

    bool xMajor_ = true;
    int32_t majorStart_ = 0;
    int32_t minorStart_ = 0;
    int32_t minorStep_ = 1;
    uint64_t majorSpan_ = 0;
    uint64_t minorSpan_ = 0;
};

}  // namespace ostov::graphics
