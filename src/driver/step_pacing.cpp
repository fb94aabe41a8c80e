#include "driver/step_pacing.h"

namespace ostov {
namespace {

constexpr uint8_t KeyEscape = 27;
constexpr uint8_t ExtendedKey = 0;

}  // namespace

void StepPacing::rowWritten() {
    if (!waiting_) return;
    const uint8_t key = console_.readKey();
    // A key without a character comes in two codes; both go, so that each key
    // shows one row and none is left for the wait after the report.
    if (key == ExtendedKey) console_.readKey();
    if (key == KeyEscape) waiting_ = false;
}

}  // namespace ostov
