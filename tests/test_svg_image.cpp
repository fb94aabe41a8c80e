/*
 * Checks encodeSvg by turning drawings into SVG and comparing the result with the drawings
 * themselves. drawGraph, fed by scripted keys, fills a Drawing that is either read from a Graphics
 * or copied by KeptSteps, and both kinds go to encodeSvg. The fixture's tests write that text to a
 * file, run xmllint and rsvg-convert on it, and read the PNG back through libpng to inspect its
 * pixels. The remaining test needs no outside tools, as it only counts marks in the SVG text.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "graph/graph.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "images/svg_image.h"
#include "picture/draw_graph.h"
#include "picture/growth_record.h"
#include "report/spanning_tree.h"
#include "support/mode_pixels.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"
#include "support/typed_graph.h"

namespace ostov::images {
namespace {

namespace fs = std::filesystem;
using graphics::Drawing;

struct RgbImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Rows are packed top to bottom at three bytes a pixel: with a width of 640, (2, 1) starts at
    // (640 + 2) * 3 = 1926. There is no bounds check, so callers assert the image's size first.
    Rgb at(uint32_t x, uint32_t y) const {
        const std::size_t i = (std::size_t{y} * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::optional<RgbImage> readPngFile(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Must be set between the two libpng calls: it asks for 8-bit RGB whatever the file holds, and
    // PNG_IMAGE_SIZE on the next line depends on it.
    image.format = PNG_FORMAT_RGB;
    RgbImage out{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means rows without padding, which RgbImage::at relies on. libpng releases
    // its own state on success and on failure, so neither return needs a cleanup.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return std::nullopt;
    return out;
}

bool installed(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

// A picture as drawGraph draws it, with its weights.
struct Drawn {
    // Members are initialised in the order declared, and each is built from those above it:
    // console from keys, graphics from console and display. Keep this order.
    testing::ScriptedKeyboard keys;
    Console console{keys};
    testing::RecordedDisplay display;
    graphics::Graphics graphics{console, display};
};

// Or, overlaid, its tree the path 1-2-...-n over it: the other edges dashed.
std::unique_ptr<Drawn> completeGraph(uint8_t n, const Graph& weights, bool overlaid = false) {
    auto drawn = std::make_unique<Drawn>();
    // Indexed by vertex number, from 1. The loops visit each pair in both orders, so both ends
    // list each other: for n = 3 the path is 1:{2}, 2:{1, 3}, 3:{2}.
    NeighbourSets sets{}, path{};
    for (uint8_t a = 1; a <= n; ++a) {
        for (uint8_t b = 1; b <= n; ++b) {
            if (a != b) sets[a].add(b);
            if (b == a + 1 || a == b + 1) path[a].add(b);
        }
    }
    // The script has to be complete before drawGraph starts, since nothing can add keys while it
    // runs.
    drawn->keys.key(13).key(13);
    // The first set is what counts as the drawn graph or tree. Overlaid, that is the path, and the
    // complete graph goes in beside it as wholeGraph.
    drawGraph(drawn->console, drawn->graphics, n, overlaid ? path : sets,
              {.weights = &weights, .wholeGraph = overlaid ? &sets : nullptr});
    return drawn;
}

// A display that keeps a growth's steps as they are drawn.
class KeptSteps final : public graphics::Display {
public:
    bool open() override { return true; }
    void show(const Drawing&) override {}
    void close() override {}
    bool keepsDrawings() const override { return true; }
    // Takes a copy, so whatever is drawn into the same Drawing afterwards leaves the kept step as
    // it was.
    void keep(const Drawing& drawing) override { kept.push_back(std::make_unique<Drawing>(drawing)); }
    std::vector<std::unique_ptr<Drawing>> kept;
};

// The last step of a growth on the graph, with its weights: captions, the
// legend and the rings of the tree.
std::unique_ptr<Drawing> lastStep(const Graph& graph) {
    GrowthRecord record(graph);
    testing::ScriptedKeyboard reportKeys;
    Console reportConsole(reportKeys);
    // The search fills the record that drawGraph replays below, so it has to come first. It gets a
    // console of its own, which keeps its input apart from the keys scripted for the picture.
    const Tree tree = findSpanningTree(reportConsole, graph, nullptr, {.steps = &record});
    testing::ScriptedKeyboard keys;
    keys.key(13).key(27).key(13);
    Console console(keys);
    KeptSteps display;
    const auto graphics = std::make_unique<graphics::Graphics>(console, display);
    drawGraph(console, *graphics, graph.vertexCount(), tree.neighbourSets(), {.weights = &graph, .growth = &record});
    // Needs at least one kept step, as back() on an empty vector is undefined. The move hands the
    // step to the caller before display is destroyed.
    return std::move(display.kept.back());
}

Graph completeWeights(uint8_t n) {
    GraphBuilder weights(n);
    for (uint8_t a = 1; a <= n; ++a) {
        // With b starting above a, each pair is added once. The remainder plus 1 keeps weights
        // within 1 to 97, never 0: {1, 2} gives 31 + 34 = 65, so 66, and {1, 5} gives 116 % 97 + 1
        // = 20.
        for (uint8_t b = a + 1; b <= n; ++b) weights.add({a, b, static_cast<uint16_t>((a * 31 + b * 17) % 97 + 1)});
    }
    return weights.build();
}

// The palette colour nearest to a rendered one.
Rgb nearest(const Palette& palette, Rgb c) {
    Rgb best = palette[0];
    int32_t bestDistance = INT32_MAX;
    for (const Rgb& p : palette) {
        const int32_t d = (p.red - c.red) * (p.red - c.red) + (p.green - c.green) * (p.green - c.green) +
                          (p.blue - c.blue) * (p.blue - c.blue);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

class SvgFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp with directory_ still empty. The test body then does not
        // run, but TearDown does, hence its check for an empty path.
        if (!installed("rsvg-convert") || !installed("xmllint")) {
            GTEST_SKIP() << "needs rsvg-convert (librsvg2-bin) and xmllint (libxml2-utils)";
        }
        // A writable array, because mkdtemp replaces the X's in place with the name it created.
        char pattern[] = "/tmp/ostov-svg-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        if (!directory_.empty()) fs::remove_all(directory_);
    }

    // Writes the SVG, checks it is valid XML, and renders it w pixels wide.
    std::optional<RgbImage> rendered(const Drawing& picture, uint32_t width, const std::string& name) {
        const fs::path svg = directory_ / (name + ".svg"), png = directory_ / (name + ".png");
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before xmllint opens it.
        std::ofstream(svg, std::ios::binary) << encodeSvg(picture);
        EXPECT_EQ(std::system(("xmllint --noout " + svg.string()).c_str()), 0) << "not valid XML";
        const std::string render =
            "rsvg-convert -w " + std::to_string(width) + " -o " + png.string() + " " + svg.string();
        // Returning here matters when a name is used again: the PNG of an earlier picture would
        // otherwise be read as this one's.
        if (std::system(render.c_str()) != 0) return std::nullopt;
        return readPngFile(png);
    }

    // Every pixel that is not the background has one of its colour within 1
    // pixel in the other, both ways.
    void expectSamePixels(const Drawing& picture, const RgbImage& image, const std::string& what) {
        // These return from this helper when the size differs, before image.at could index past
        // its pixels.
        ASSERT_EQ(image.width, graphics::ModeWidth);
        ASSERT_EQ(image.height, graphics::ModeHeight);
        const Palette palette = picture.shownPalette();
        const testing::ModePixels pixels(picture);
        // Despite its name, png reads the drawing's own mode pixels, not a file. render snaps the
        // image to the same palette, so colours from the two can be compared with ==.
        const auto png = [&](int32_t x, int32_t y) { return palette[pixels.pixel(x, y)]; };
        const auto render = [&](int32_t x, int32_t y) { return nearest(palette, image.at(x, y)); };
        // Searches the 3 x 3 block around a pixel, leaving out what falls off the picture: a
        // corner has only four pixels to look at.
        const auto near = [&](auto colourAt, int32_t x, int32_t y, Rgb colour) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= graphics::ModeWidth || py >= graphics::ModeHeight) continue;
                    if (colourAt(px, py) == colour) return true;
                }
            }
            return false;
        };
        uint32_t missing = 0, extra = 0, drawn = 0;
        for (int32_t y = 0; y < graphics::ModeHeight; ++y) {
            for (int32_t x = 0; x < graphics::ModeWidth; ++x) {
                const Rgb own = png(x, y);
                if (own != palette[0]) {
                    ++drawn;
                    // The counter goes up only when near fails, and for each such pixel. Just the
                    // first three are reported singly; the total is checked at the end.
                    if (!near(render, x, y, own) && missing++ < 3)
                        ADD_FAILURE() << what << ": (" << x << ", " << y << ") missing";
                }
                const Rgb shown = render(x, y);
                if (shown != palette[0] && !near(png, x, y, shown) && extra++ < 3) {
                    ADD_FAILURE() << what << ": (" << x << ", " << y << ") extra";
                }
            }
        }
        EXPECT_EQ(missing, 0u) << what;
        EXPECT_EQ(extra, 0u) << what;
        // Both comparisons pass over background pixels, so two blank pictures would agree. This
        // makes sure there was something to compare.
        EXPECT_GT(drawn, 1000u) << what;
    }

    fs::path directory_;
};

TEST_F(SvgFiles, ValidAndRenderedAsThePng) {
    const Graph traced = testing::graphWith(3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}});
    const auto three = completeGraph(3, traced);
    const Graph sixtyWeights = completeWeights(60);
    const auto sixty = completeGraph(60, sixtyWeights);
    const std::unique_ptr<const Drawing> step = lastStep(traced);
    const std::unique_ptr<const Drawing> bigStep = lastStep(testing::graphWith(8, {{1, 2, 3},
                                                                                   {2, 3, 1},
                                                                                   {3, 4, 4},
                                                                                   {4, 5, 1},
                                                                                   {5, 6, 5},
                                                                                   {6, 7, 9},
                                                                                   {7, 8, 2},
                                                                                   {1, 8, 6},
                                                                                   {1, 5, 3},
                                                                                   {2, 6, 3}}));
    // Confirms that the steps really carry a legend; without one the comparison could pass and
    // leave legends untested.
    ASSERT_EQ(step->legend.rowCount, 3);
    ASSERT_GT(bigStep->legend.rowCount, 2);
    // Dashed lines of every slope cut by the discs, and the tree twice as wide; a label on a dashed line.
    const Graph unweighted = testing::graphWith(24, {});
    const auto overlaid = completeGraph(24, unweighted, true);
    const auto tracedOverlaid = completeGraph(3, traced, true);
    for (const auto& [name, drawing] :
         {std::pair{"traced", &three->graphics.drawing()}, std::pair{"complete60", &sixty->graphics.drawing()},
          std::pair{"a step: captions, legend, rings", step.get()}, std::pair{"a step of 8 vertices", bigStep.get()},
          std::pair{"a tree over the complete graph on 24 vertices", &overlaid->graphics.drawing()},
          std::pair{"the traced tree over its graph", &tracedOverlaid->graphics.drawing()}}) {
        // 640 is the mode's width, so one rendered pixel stands for one of the drawing's. The
        // label stays out of the file name, which goes into a shell command.
        const std::optional<RgbImage> image = rendered(*drawing, 640, "picture");
        ASSERT_TRUE(image) << name;
        expectSamePixels(*drawing, *image, name);
    }
}

// Each edge is one line of its own, once, and a run of lines in one paint
// writes the paint once: the complete graph's 1770 edges are 1770 paths in
// one group.
TEST(SvgImage, EachEdgeIsOneLineAndARunOfLinesOnePaint) {
    const Graph sixtyWeights = completeWeights(60);
    const auto sixty = completeGraph(60, sixtyWeights);
    const Graph eight = testing::graphWith(
        8, {{1, 2, 3}, {2, 3, 1}, {3, 4, 4}, {4, 5, 1}, {5, 6, 5}, {6, 7, 9}, {7, 8, 2}, {1, 8, 10}});
    const std::unique_ptr<const Drawing> step = lastStep(eight);
    const struct {
        const char* what;
        const Drawing* drawing;
        std::size_t edges, strokes;  // the graph's edges and the legend's rows, the groups of lines
    } cases[] = {
        {"the complete graph", &sixty->graphics.drawing(), 1770, 1},
        // {1,8} blue (looked at), the tree red, its last edge yellow; each of the legend's strokes a group.
        {"the last step of a cycle's tree", step.get(), 8u + step->legend.rowCount, 3u + step->legend.rowCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string svg = encodeSvg(*c.drawing);
        EXPECT_EQ(svg.find("<line"), std::string::npos);
        std::set<std::string> lines;
        std::size_t paths = 0;
        // The condition moves at to the next match, and adding 10 steps over the marker's ten
        // characters to the path's data, which runs to the closing quote. Equal data collapses in
        // the set, so a repeated line makes it smaller than the path count.
        for (std::size_t at = 0; (at = svg.find("<path d=\"M", at)) != std::string::npos; ++paths) {
            at += 10;
            lines.insert(svg.substr(at, svg.find('"', at) - at));
        }
        EXPECT_EQ(paths, c.edges);
        EXPECT_EQ(lines.size(), c.edges) << "a line drawn twice";
        std::size_t strokes = 0;
        // The leading space and the equals sign limit this to the stroke attribute itself;
        // stroke-width, for one, does not match.
        for (std::size_t at = 0; (at = svg.find(" stroke=\"", at)) != std::string::npos; ++at) ++strokes;
        EXPECT_EQ(strokes, c.strokes);
    }
}

// Rendered 4 times as large, a disc of radius 10 is 4 times as wide: 84 pixels.
TEST_F(SvgFiles, ScaleWithoutLosingShape) {
    const Graph none = testing::graphWith(3, {});
    const auto three = completeGraph(3, none);
    const std::optional<RgbImage> image = rendered(three->graphics.drawing(), 2560, "large");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 2560u);
    ASSERT_EQ(image->height, 1920u);
    // Vertex 1's disc at (626, 239): its white and its red number on the row
    // through its centre, and on the column.
    const auto onDisc = [](Rgb c) { return c == Rgb{0xFF, 0xFF, 0xFF} || c == Rgb{0xAA, 0x00, 0x00}; };
    // Pixel 626 becomes columns 2504 to 2507, and adding 2 picks one in the middle, 2506. The same
    // goes for the row.
    const uint32_t centreX = 626 * 4 + 2, centreY = 239 * 4 + 2;
    uint32_t across = 0, down = 0;
    // Each match adds 1. The disc spans pixels 616 to 636, 21 of them, so columns 2464 to 2547,
    // which is 84. The scan starts six pixels to its left, and the tolerance of 2 allows for
    // blended edges.
    for (uint32_t x = 610 * 4; x < 2560; ++x) across += onDisc(image->at(x, centreY));
    for (uint32_t y = 220 * 4; y < 260 * 4; ++y) down += onDisc(image->at(centreX, y));
    EXPECT_NEAR(across, 84, 2);
    EXPECT_NEAR(down, 84, 2);
}

}  // namespace
}  // namespace ostov::images
