#include "picture/draw_graph.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/colours.h"
#include "console/decimal.h"
#include "console/key_codes.h"
#include "console/text_box.h"
#include "picture/edge_styles.h"
#include "picture/picture_texts.h"
#include "picture/picture_words.h"
#include "picture/step_captions.h"
#include "picture/step_walk.h"
#include "picture/vertex_layout.h"

namespace ostov {
namespace {

// Yellow as a background shows brown.
constexpr TextWindow DrawPromptWindow = {21, 19, 59, 23, Colour::Black, Colour::Yellow};

// Where the driver files would be looked for; the graphics start reads none.
constexpr std::string_view GraphicsDriverPath = "c:\\tol\\drv";
constexpr int16_t AutoDetect = 0;

// Set once for the run, before any picture (usePicturePalette).
PicturePalette chosenPalette = PicturePalette::Vga;

const PictureColours& colours() { return pictureColoursOf(chosenPalette); }
constexpr uint8_t SolidFill = 1;
constexpr uint8_t CentreText = 1;
constexpr int16_t FullCircleStart = 0;
constexpr int16_t FullCircleEnd = 360;
constexpr uint16_t DiscRadius = 10;
constexpr uint16_t RingRadius = 13;  // round a disc of the tree grown so far

bool joined(const NeighbourSets& sets, uint16_t i, uint16_t j) {
    return sets[i].contains(static_cast<uint8_t>(j)) || sets[j].contains(static_cast<uint8_t>(i));
}

void join(NeighbourSets& sets, uint8_t a, uint8_t b) {
    if (a < 1 || a > MaxVertices || b < 1 || b > MaxVertices) return;
    sets[a].add(b);
    sets[b].add(a);
}

// Each pair the sets join is one line, from its lower end: a line sets the
// same pixels both ways, so its other end would draw it again for nothing.
// An edge of `drawn` is left to be drawn over this one.
void drawLines(graphics::Graphics& graphics, uint8_t vertexCount, const VertexPoints& centre, const NeighbourSets& sets,
               const NeighbourSets* drawn = nullptr) {
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        for (uint16_t j = i + 1; j <= vertexCount; ++j) {
            if (!joined(sets, i, j)) continue;
            if (drawn != nullptr && joined(*drawn, i, j)) continue;
            graphics.line(centre[i].x, centre[i].y, centre[j].x, centre[j].y);
        }
    }
}

// One label per pair of the sets that has a weight, in the current colour;
// a pair of `drawn` is labelled in its own colour.
void drawWeights(graphics::Graphics& graphics, uint8_t vertexCount, const VertexPoints& centre,
                 const NeighbourSets& sets, const Graph& weights, const NeighbourSets* drawn = nullptr) {
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        for (uint16_t j = i + 1; j <= vertexCount; ++j) {
            if (!joined(sets, i, j) || (drawn != nullptr && joined(*drawn, i, j))) continue;
            const std::optional<uint16_t> weight =
                weights.lightestWeight(static_cast<uint8_t>(i), static_cast<uint8_t>(j));
            if (!weight) continue;
            graphics.outTextLine(centre[i].x, centre[i].y, centre[j].x, centre[j].y, Decimal(*weight).view());
        }
    }
}

void drawDisc(graphics::Graphics& graphics, VertexPoint centre) {
    graphics.setcolor(colours().discRim);
    graphics.setfillstyle(SolidFill, colours().discFill);
    graphics.pieslice(centre.x, centre.y, FullCircleStart, FullCircleEnd, DiscRadius);
}

void drawNumber(graphics::Graphics& graphics, VertexPoint centre, uint16_t vertex) {
    graphics.setcolor(colours().number);
    graphics.outtextxy(centre.x, centre.y, Decimal(vertex).view());
}

// The graphics mode started afresh; false where the display cannot show pictures.
bool startGraphics(graphics::Graphics& graphics) {
    int16_t driver = AutoDetect;
    int16_t mode = 0;
    graphics.initgraph(driver, mode, GraphicsDriverPath);
    return graphics.started();
}

// The graphics mode started afresh, on the cyan background: the vertices' centres.
VertexPoints startPicture(graphics::Graphics& graphics, uint8_t vertexCount) {
    // Not examined: a failed start shows at the first drawing call.
    startGraphics(graphics);
    const VertexPoints centre = layoutVertices(vertexCount, graphics.getmaxx(), graphics.getmaxy());
    graphics.setbkcolor(colours().background);
    if (colours().blackInk) graphics.setpalette(PrintBlack, colourCode(Colour::Black));
    return centre;
}

const EdgeStyle& styleOf(EdgeGroup group) { return (*colours().edges)[group]; }

// The colour a group's edges show, for the working data, which stands
// beside the picture on the terminal's black and not in its palette.
uint8_t workingColourOf(EdgeGroup group) {
    const uint8_t colour = styleOf(group).colour;
    return colours().blackInk && colour == PrintBlack ? colourCode(Colour::Black) : colour;
}

// The lines drawn after it in the group's style.
void useStyle(graphics::Graphics& graphics, EdgeGroup group) {
    graphics.setcolor(styleOf(group).colour);
    graphics.setLineStyle(styleOf(group).line, 0, styleOf(group).width);
}

void useSolidLines(graphics::Graphics& graphics) {
    graphics.setLineStyle(graphics::SolidLine, 0, graphics::NormalWidth);
}

// The edges of one picture in one group, each group drawn over the ones before.
struct GroupLines {
    const NeighbourSets* sets;
    EdgeGroup group;
};

// A ring in the tree's colour round the disc of each vertex of the tree,
// drawn under the discs.
void drawTreeRings(graphics::Graphics& graphics, uint8_t vertexCount, const VertexPoints& centre,
                   const VertexSet& tree) {
    const uint8_t colour = styleOf(EdgeGroup::Tree).colour;
    graphics.setcolor(colour);
    graphics.setfillstyle(SolidFill, colour);
    for (uint8_t v = 1; v <= vertexCount; ++v) {
        if (tree.contains(v)) graphics.pieslice(centre[v].x, centre[v].y, FullCircleStart, FullCircleEnd, RingRadius);
    }
}

// Which kinds of lines a step's picture shows.
struct StepLines {
    bool tree = false;
    bool candidates = false;
    bool leftOut = false;
};

// A row of the legend for each kind of line the step shows, in the order
// they lie over each other, the step's edge first. Kruskal's candidates are
// the edges passed over because they close a cycle.
void drawStepLegend(graphics::Graphics& graphics, StepLines shown, StepReason reason) {
    const auto row = [&graphics](EdgeGroup group, std::string_view text) {
        graphics.setLineStyle(styleOf(group).line, 0, styleOf(group).width);
        graphics.addLegendRow(styleOf(group).colour, (CaptionText() << text).bytes());
    };
    graphics.setcolor(colours().caption);
    row(EdgeGroup::Taken, LegendNewEdge);
    if (shown.tree) row(EdgeGroup::Tree, LegendInTree);
    if (shown.candidates) {
        const bool cycles = reason == StepReason::LightestWithoutCycle;
        row(EdgeGroup::LookedAt, cycles ? LegendClosesCycle : LegendLookedAt);
    }
    if (shown.leftOut) row(EdgeGroup::LeftOut, LegendLeftOut);
    useSolidLines(graphics);
}

bool samePair(uint8_t a, uint8_t b, StepEdge edge) {
    return (a == edge.from && b == edge.to) || (a == edge.to && b == edge.from);
}

// Prim's working data: the edges leaving the tree (at the first step from the
// lightest edge, every edge of the graph), lightest first, the chosen one
// first of its weight.
void addLeavingEdges(graphics::Graphics& graphics, const GrowthRecord& growth, uint8_t k) {
    const GrowthRecord::Step& step = growth.at(k);
    const VertexSet tree = growth.treeBefore(k);
    const bool wholeGraph = tree.empty();
    const NeighbourSets& offered = wholeGraph ? growth.wholeGraph() : step.candidates;
    std::vector<graphics::WorkingData::Edge> edges;
    const auto add = [&](uint8_t a, uint8_t b) {
        const bool aFirst = wholeGraph ? a < b : tree.contains(a);
        const uint8_t from = aFirst ? a : b, to = aFirst ? b : a;
        const bool chosen = samePair(a, b, step.taken);
        edges.push_back({.from = from,
                         .to = to,
                         .weight = chosen ? step.taken.weight : growth.graph().lightestWeight(from, to).value_or(0),
                         .mark = chosen ? graphics::WorkingData::Mark::Chosen : graphics::WorkingData::Mark::Offered,
                         .colour = workingColourOf(chosen       ? EdgeGroup::Taken
                                                   : wholeGraph ? EdgeGroup::LeftOut
                                                                : EdgeGroup::LookedAt)});
    };
    add(step.taken.from, step.taken.to);
    for (uint8_t a = 1; a <= growth.graph().vertexCount(); ++a) {
        for (uint8_t b = static_cast<uint8_t>(a + 1); b <= growth.graph().vertexCount(); ++b) {
            if (offered[a].contains(b) && !samePair(a, b, step.taken)) add(a, b);
        }
    }
    std::stable_sort(edges.begin(), edges.end(), [](const auto& x, const auto& y) {
        const auto key = [](const auto& e) { return std::tuple(e.weight, e.from, e.to); };
        return key(x) < key(y);
    });
    // The chosen one first of its weight, as the method took it first.
    const auto chosen = std::find_if(edges.begin(), edges.end(),
                                     [](const auto& e) { return e.mark == graphics::WorkingData::Mark::Chosen; });
    const auto firstOfWeight =
        std::find_if(edges.begin(), edges.end(), [&](const auto& e) { return e.weight == chosen->weight; });
    std::rotate(firstOfWeight, chosen, chosen + 1);
    graphics.setWorkingHeading((CaptionText() << (wholeGraph ? WorkingGraphEdges : WorkingLeavingEdges)).bytes());
    for (const auto& edge : edges) graphics.addWorkingEdge(edge);
}

// Kruskal's working data: every edge in the method's order, each taken before,
// chosen now, passed over because it closes a cycle (this step's in blue), or
// still to come. A pair's second entry closes a cycle with its first once that
// is in the tree and the method has gone past it.
void addEdgesByWeight(graphics::Graphics& graphics, const GrowthRecord& growth, uint8_t k) {
    using Mark = graphics::WorkingData::Mark;
    const GrowthRecord::Step& step = growth.at(k);
    NeighbourSets taken{}, passed{}, seen{};
    for (uint8_t earlier = 1; earlier < k; ++earlier)
        join(taken, growth.at(earlier).taken.from, growth.at(earlier).taken.to);
    for (uint8_t upTo = 1; upTo <= k; ++upTo) {
        for (uint8_t v = 1; v <= MaxVertices; ++v) {
            for (uint8_t w = 1; w <= MaxVertices; ++w) {
                if (growth.at(upTo).candidates[v].contains(w)) passed[v].add(w);
            }
        }
    }
    graphics.setWorkingHeading((CaptionText() << WorkingByWeight).bytes());
    bool pastChosen = false;
    for (const StepEdge& edge : growth.listed()) {
        const bool first = !joined(seen, edge.from, edge.to);
        join(seen, edge.from, edge.to);
        Mark mark = Mark::ToCome;
        EdgeGroup group = EdgeGroup::LeftOut;
        if (first && samePair(edge.from, edge.to, step.taken)) {
            mark = Mark::Chosen;
            group = EdgeGroup::Taken;
            pastChosen = true;
        } else if (first && joined(taken, edge.from, edge.to)) {
            mark = Mark::Taken;
            group = EdgeGroup::Tree;
        } else if (joined(passed, edge.from, edge.to) || (!pastChosen && joined(taken, edge.from, edge.to))) {
            mark = Mark::ClosesCycle;
            group = joined(step.candidates, edge.from, edge.to) ? EdgeGroup::LookedAt : EdgeGroup::LeftOut;
        }
        graphics.addWorkingEdge(
            {.from = edge.from, .to = edge.to, .weight = edge.weight, .mark = mark, .colour = workingColourOf(group)});
    }
}

// Step k of the growth: the whole graph left out, the edges it was chosen
// from looked at, the tree before it and its edge taken, each group in its
// style, a ring round each vertex of the tree before it; the
// captions say which edge and why (and the digits of a step's number typed
// so far), the legend what the colours mean. Labels are placed with the
// step's edge first, then the tree's, the candidates', the rest.
void drawGrowthStep(graphics::Graphics& graphics, uint8_t vertexCount, const GrowthRecord& growth, uint8_t k,
                    const Graph* weights, std::string_view typed = {}) {
    const VertexPoints centre = startPicture(graphics, vertexCount);
    graphics.setGrowthStep(k);
    const GrowthRecord::Step& step = growth.at(k);
    NeighbourSets taken{}, before{};
    join(taken, step.taken.from, step.taken.to);
    for (uint8_t earlier = 1; earlier < k; ++earlier) {
        join(before, growth.at(earlier).taken.from, growth.at(earlier).taken.to);
    }
    // Each edge in one colour: taken over tree over candidate over the rest.
    NeighbourSets tree{}, candidates{}, shown{};
    StepLines lines;
    for (uint8_t i = 1; i <= vertexCount; ++i) {
        for (uint8_t j = 1; j <= vertexCount; ++j) {
            if (joined(taken, i, j)) {
                shown[i].add(j);
            } else if (joined(before, i, j)) {
                tree[i].add(j);
                shown[i].add(j);
                lines.tree = true;
            } else if (joined(step.candidates, i, j)) {
                candidates[i].add(j);
                shown[i].add(j);
                lines.candidates = true;
            } else if (growth.wholeGraph()[i].contains(j)) {
                lines.leftOut = true;
            }
        }
    }

    // The captions keep off the tree's rings, which reach further than the discs.
    graphics.setcolor(colours().caption);
    const bool lastOfDisconnected = growth.endsDisconnected() && k == growth.stepCount();
    graphics.outCaption(
        graphics::Caption::Place::Top, ringTop(graphics.getmaxy()), RingRadius,
        reasonCaption(step.reason, lastOfDisconnected,
                      {.asLight = step.asLight, .tieRule = step.tieRule, .passedOver = lines.candidates})
            .bytes());
    graphics.outCaption(graphics::Caption::Place::Bottom, ringBottom(graphics.getmaxy()), RingRadius,
                        stepCaption(k, growth.stepCount(), step.taken, typed).bytes());
    drawStepLegend(graphics, lines, step.reason);
    if (step.reason == StepReason::LightestWithoutCycle) {
        addEdgesByWeight(graphics, growth, k);
    } else {
        addLeavingEdges(graphics, growth, k);
    }

    useStyle(graphics, EdgeGroup::LeftOut);
    drawLines(graphics, vertexCount, centre, growth.wholeGraph(), &shown);
    const GroupLines groups[] = {
        {&candidates, EdgeGroup::LookedAt}, {&tree, EdgeGroup::Tree}, {&taken, EdgeGroup::Taken}};
    for (const GroupLines& lines : groups) {
        useStyle(graphics, lines.group);
        drawLines(graphics, vertexCount, centre, *lines.sets);
    }
    useSolidLines(graphics);

    graphics.settextjustify(CentreText, CentreText);
    drawTreeRings(graphics, vertexCount, centre, growth.treeBefore(k));
    for (uint16_t i = 1; i <= vertexCount; ++i) drawDisc(graphics, centre[i]);
    if (weights != nullptr) {
        for (auto lines = std::rbegin(groups); lines != std::rend(groups); ++lines) {
            graphics.setcolor(styleOf(lines->group).colour);
            drawWeights(graphics, vertexCount, centre, *lines->sets, *weights);
        }
        graphics.setcolor(styleOf(EdgeGroup::LeftOut).colour);
        drawWeights(graphics, vertexCount, centre, growth.wholeGraph(), *weights, &shown);
    }
    for (uint16_t i = 1; i <= vertexCount; ++i) drawNumber(graphics, centre[i], i);
}

// The picture of the sets: the lines (for the overlay over the whole
// graph's, which the tree left out), then the discs, the weights and the
// numbers.
void drawSets(graphics::Graphics& graphics, uint8_t vertexCount, const NeighbourSets& adjacency,
              const TeachingAids& aids) {
    const VertexPoints centre = startPicture(graphics, vertexCount);
    const bool asTree = aids.wholeGraph != nullptr || (aids.tree && colours().treeAlone);
    const EdgeGroup group = asTree ? EdgeGroup::Tree : EdgeGroup::Graph;
    if (aids.wholeGraph != nullptr) {
        useStyle(graphics, EdgeGroup::LeftOut);
        drawLines(graphics, vertexCount, centre, *aids.wholeGraph, &adjacency);
    }
    useStyle(graphics, group);
    drawLines(graphics, vertexCount, centre, adjacency);
    useSolidLines(graphics);

    // The discs after all lines, so that each covers the ends of its lines.
    graphics.settextjustify(CentreText, CentreText);
    if (aids.weights == nullptr) {
        for (uint16_t i = 1; i <= vertexCount; ++i) {
            drawDisc(graphics, centre[i]);
            drawNumber(graphics, centre[i], i);
        }
    } else {
        // Each weight's label keeps off the discs and the labels placed before
        // it, or is left out: the tree's are placed first.
        for (uint16_t i = 1; i <= vertexCount; ++i) drawDisc(graphics, centre[i]);
        graphics.setcolor(styleOf(group).colour);
        drawWeights(graphics, vertexCount, centre, adjacency, *aids.weights);
        if (aids.wholeGraph != nullptr) {
            graphics.setcolor(styleOf(EdgeGroup::LeftOut).colour);
            drawWeights(graphics, vertexCount, centre, *aids.wholeGraph, *aids.weights, &adjacency);
        }
        for (uint16_t i = 1; i <= vertexCount; ++i) drawNumber(graphics, centre[i], i);
    }
}

PressedKey readPressedKey(Console& console) {
    const uint8_t code = console.readKey();
    if (code != key::Extended) return {PressedKey::Kind::Character, code};
    return {PressedKey::Kind::Extended, console.readKey()};
}

// Every step of the growth kept, where the display keeps pictures. Keeping
// them all takes a while (each is saved): a stop that comes meanwhile ends it.
void keepSteps(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, const GrowthRecord& growth,
               const Graph* weights) {
    if (!graphics.keepsDrawings()) return;
    for (uint8_t k = 1; k <= growth.stepCount(); ++k) {
        drawGrowthStep(graphics, vertexCount, growth, k, weights);
        graphics.keepDrawing();
        console.stopIfAsked();
    }
}

// The steps and the finished tree, each until a key moves on (StepWalk),
// after every step has been kept.
void showGrowth(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, const NeighbourSets& adjacency,
                const TeachingAids& aids) {
    const GrowthRecord& growth = *aids.growth;
    keepSteps(console, graphics, vertexCount, growth, aids.weights);
    StepWalk walk(growth.stepCount());
    bool treeShown = false;
    for (;;) {
        if (walk.at() == StepWalk::Tree) {
            drawSets(graphics, vertexCount, adjacency, aids);
            // The tree is one picture however often the steps come back to it.
            if (treeShown) graphics.setShownAgain();
            treeShown = true;
        } else {
            drawGrowthStep(graphics, vertexCount, growth, walk.at(), aids.weights, walk.typed());
        }
        // A key that changes nothing leaves the picture as it is shown.
        for (;;) {
            const uint8_t at = walk.at();
            const std::string typed(walk.typed());
            const StepWalk::Answer answer = walk.press(readPressedKey(console));
            if (answer == StepWalk::Answer::Closed) return;
            if (answer == StepWalk::Answer::Refused) console.refuse();
            if (walk.at() != at || walk.typed() != typed) break;
        }
    }
}

// The lines tell the picture in words instead: a growth's steps a line
// each, then the picture, until a line is typed. The drawings are made all
// the same, for the files that save them.
void showInWords(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, const NeighbourSets& adjacency,
                 const TeachingAids& aids, const PictureWords& words) {
    if (aids.growth != nullptr) {
        keepSteps(console, graphics, vertexCount, *aids.growth, aids.weights);
        writeStepWords(console, *aids.growth);
    }
    drawSets(graphics, vertexCount, adjacency, aids);
    writePictureWords(console, vertexCount, adjacency, aids.wholeGraph, words);
    console.readKey();
}

}  // namespace

void drawGraph(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, NeighbourSets adjacency,
               const TeachingAids& aids, const PictureWords& words) {
    const std::array<std::string_view, 2> buttons = {PromptExitButton, DrawButton};
    drawButtons(console, fittedWindow(DrawPromptWindow, buttonsColumns(buttons)), buttons);
    if (console.readKey() == key::Escape) return;
    if (console.writesLines()) {
        showInWords(console, graphics, vertexCount, adjacency, aids, words);
    } else if (aids.growth != nullptr) {
        showGrowth(console, graphics, vertexCount, adjacency, aids);
    } else {
        drawSets(graphics, vertexCount, adjacency, aids);
        console.readKey();
    }
    graphics.closegraph();
}

uint8_t drawPromptTop() { return DrawPromptWindow.y1; }

void usePicturePalette(PicturePalette palette) { chosenPalette = palette; }

bool drawQuizPicture(graphics::Graphics& graphics, const Graph& graph, const NeighbourSets& grown) {
    // Where it cannot be shown, the question stays in the report box.
    if (!graphics.showsQuestions() || !startGraphics(graphics)) return false;
    const uint8_t vertexCount = graph.vertexCount();
    const VertexPoints centre = layoutVertices(vertexCount, graphics.getmaxx(), graphics.getmaxy());
    graphics.setbkcolor(colours().background);
    if (colours().blackInk) graphics.setpalette(PrintBlack, colourCode(Colour::Black));
    graphics.setQuestion();
    const NeighbourSets whole = graph.neighbourSets();
    useStyle(graphics, EdgeGroup::Unnamed);
    drawLines(graphics, vertexCount, centre, whole, &grown);
    useStyle(graphics, EdgeGroup::Tree);
    drawLines(graphics, vertexCount, centre, grown);
    useSolidLines(graphics);

    // The tree's labels are placed first, as on the tree's picture.
    graphics.settextjustify(CentreText, CentreText);
    for (uint16_t i = 1; i <= vertexCount; ++i) drawDisc(graphics, centre[i]);
    graphics.setcolor(styleOf(EdgeGroup::Tree).colour);
    drawWeights(graphics, vertexCount, centre, grown, graph);
    graphics.setcolor(styleOf(EdgeGroup::Unnamed).colour);
    drawWeights(graphics, vertexCount, centre, whole, graph, &grown);
    for (uint16_t i = 1; i <= vertexCount; ++i) drawNumber(graphics, centre[i], i);
    return true;
}

}  // namespace ostov
