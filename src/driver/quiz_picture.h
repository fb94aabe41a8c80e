#pragma once

#include "graph/graph.h"
#include "graphics/graphics.h"
#include "picture/draw_graph.h"
#include "report/quiz_view.h"

namespace ostov {

// The quiz's picture: the report's quiz asks, the picture stage draws.
class QuizPicture final : public QuizView {
public:
    QuizPicture(graphics::Graphics& graphics, const Graph& graph) : graphics_(graphics), graph_(graph) {}

    bool show(const Tree& grown) override { return drawQuizPicture(graphics_, graph_, grown.neighbourSets()); }
    void close() override { graphics_.closeUnderText(); }

private:
    graphics::Graphics& graphics_;
    const Graph& graph_;
};

}  // namespace ostov
