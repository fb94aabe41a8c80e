#pragma once

#include "graphics/drawing.h"

namespace ostov::graphics {

// Where pictures are shown: the terminal, or a recording in tests.
class Display {
public:
    virtual ~Display() = default;

    // Whether pictures can be shown at all; true readies the display for show.
    virtual bool open() = 0;

    // From now until close the user sees this drawing instead of the text
    // screen. The display keeps the reference and shows the drawing as it
    // stands at the next key wait (and again after a resize); text frames
    // presented meanwhile are kept, not shown.
    virtual void show(const Drawing& drawing) = 0;

    // Back to the text screen, with nothing of the picture left.
    virtual void close() = 0;

    // Whether the display keeps drawings that are made before they are shown,
    // if ever (the steps of a growth, all drawn when it starts), and keeping one.
    virtual bool keepsDrawings() const { return false; }
    virtual void keep(const Drawing&) {}

    // Whether it shows a question's picture (Drawing::question) with the text
    // screen's last row under it, the typed answer there as it is typed; a
    // display that does not is given no question's picture.
    virtual bool showsQuestions() const { return false; }
};

}  // namespace ostov::graphics
