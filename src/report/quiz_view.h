#pragma once

#include "search/tree.h"

namespace ostov {

// The picture a quiz is asked over, where there is one: the graph with the
// tree grown so far. The pass draws it; the report draws no pictures.
class QuizView {
public:
    // Shows the graph with the edges grown so far; whether it is up. Up, it
    // shows the text screen's last row under it, where the question is
    // asked; else the question is asked in the report box.
    virtual bool show(const Tree& grown) = 0;
    // Takes the picture off, the text screen as it stood before.
    virtual void close() = 0;

protected:
    ~QuizView() = default;
};

}  // namespace ostov
