#include "driver/step_pacing.h"

#include "console/key_codes.h"
#include "driver/driver_texts.h"

namespace ostov {

void StepPacing::rowWritten() {
    if (!waiting_) return;
    console_.writeWords(NextRowQuestion);
    const uint8_t code = console_.readKey();
    // A key without a character comes in two codes; both go, so that each key
    // shows one row and none is left for the wait after the report.
    if (code == key::Extended) console_.readKey();
    if (code == key::Escape) waiting_ = false;
}

}  // namespace ostov
