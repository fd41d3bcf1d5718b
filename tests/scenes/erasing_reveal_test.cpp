// The reveal the haldi and both mehndi views share: a stroke starts only on the
// scene's tool, erases the plain copy along the finger's path, reaches the
// checkpoints under the tool and, at the threshold, clears the canvas at once.
#include <cairo.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/nodes/canvas.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/renderer.h"
#include "scenes/wedding/checkpoint_markers.h"
#include "scenes/wedding/groom_haldi.h"
#include "scenes/wedding/groom_haldi_layout.h"
#include "scenes/wedding/mehndi.h"
#include "scenes/wedding/mehndi_layout.h"
#include "tests/scenes/game_test.h"
#include "tests/scenes/scene_nodes.h"

namespace mandap::testing {
namespace {

using engine::Rect;
using engine::Vec2;

struct RevealCase {
    const char* name;
    std::function<void()> prepare;  // the globals that pick the scene's view
    std::function<engine::Scene*()> make;
    Vec2 tool;  // where a stroke must start
    const char* toolPicture;
    std::vector<Vec2> checkpoints;    // the ones with a marker
    std::function<Rect(Vec2)> reach;  // what a finger at a point reaches
    int threshold;                    // markers reached to complete
    float stampHalf;                  // half the erasing stamp's side
    Vec2 lift;                        // the stamps' offset from the finger
    std::function<engine::Canvas*(engine::Node*)> canvas;
    std::function<const CheckpointMarkers&(engine::Node*)> markers;
    std::function<bool(engine::Node*)> nextUsable;
};

template <typename Points>
std::vector<Vec2> vecs(const Points& points, int count) {
    std::vector<Vec2> v;
    for (int k = 0; k < count; ++k) v.emplace_back(points[k].x, points[k].y);
    return v;
}

RevealCase haldiCase() {
    namespace L = haldi_layout;
    const float half = L::kHandSize / 2.0f;
    return {"haldi",
            [] {},
            Boy_haldi::createScene,
            {L::kBowl.x, L::kBowl.y},
            "Boy_haldi_Bowl.png",
            vecs(L::kCheckpoints, L::kMarkerCount),
            [half](Vec2 p) { return Rect(p.x - half, p.y - half, 2 * half, 2 * half); },
            L::kMarkerCount,
            16 * L::kBrushScale,
            {0, 0},
            [](engine::Node* n) { return dynamic_cast<Boy_haldi*>(n)->canvas(); },
            [](engine::Node* n) -> const CheckpointMarkers& {
                return dynamic_cast<Boy_haldi*>(n)->checkpointMarkers();
            },
            [](engine::Node* n) { return dynamic_cast<Boy_haldi*>(n)->isNextShown(); }};
}

RevealCase mehndiCase(bool hands) {
    namespace L = mehndi_layout;
    const L::View& v = L::view(hands);
    return {hands ? "mehndi hands" : "mehndi feet",
            [hands] { choise_mhedi_View = hands; },
            Lag_Mhedi::createScene,
            {L::kConeTrigger.x, L::kConeTrigger.y},
            "Lag_kone.png",
            vecs(v.checkpoints, v.checkpointCount - 1),
            [](Vec2 p) {
                return Rect(p.x + L::kReachCorner.x, p.y + L::kReachCorner.y, L::kReachSize,
                            L::kReachSize);
            },
            v.checkpointCount - 3,
            16 * L::kStampScale,
            {0, L::kConeTipLift},
            [](engine::Node* n) { return dynamic_cast<Lag_Mhedi*>(n)->canvas(); },
            [](engine::Node* n) -> const CheckpointMarkers& {
                return dynamic_cast<Lag_Mhedi*>(n)->checkpointMarkers();
            },
            [](engine::Node* n) { return dynamic_cast<Lag_Mhedi*>(n)->isNextShown(); }};
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
    return p.distance(a + ab * t);
}

class ErasingRevealTest : public GameTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::installCanvasRendering();
        c = GetParam() == 0 ? haldiCase() : mehndiCase(GetParam() == 1);
        c.prepare();
        engine::Director::instance().runWithScene(c.make());
        frames(1);
        layer = runningLayer<engine::Node>();
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::setCanvasBackendFactory(nullptr);
    }

    // The canvas's alpha at a design point.
    int alphaAt(Vec2 p) const {
        cairo_surface_t* s = engine::canvasSurface(c.canvas(layer)->getBackend());
        cairo_surface_flush(s);
        const int h = cairo_image_surface_get_height(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) +
            (h - 1 - static_cast<int>(p.y)) * cairo_image_surface_get_stride(s);
        return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[static_cast<int>(p.x)] >>
                                24);
    }

    // Down on `start`, one move a frame through `path`, up at its end.
    static void stroke(Vec2 start, const std::vector<Vec2>& path) {
        touch(engine::TouchPhase::BEGAN, start.x, start.y);
        frames(1);
        for (Vec2 p : path) {
            touch(engine::TouchPhase::MOVED, p.x, p.y);
            frames(1);
        }
        const Vec2 end = path.empty() ? start : path.back();
        touch(engine::TouchPhase::ENDED, end.x, end.y);
        frames(1);
        // Past the tap lock a lifted cone leaves behind.
        seconds(1.3);
    }

    // Design points on a grid over the screen, and the canvas's alpha there.
    static const std::vector<Vec2>& samplePoints() {
        static const std::vector<Vec2> points = [] {
            std::vector<Vec2> v;
            for (float y = 0.5f; y < 1024; y += 6)
                for (float x = 0.5f; x < 768; x += 6) v.emplace_back(x, y);
            return v;
        }();
        return points;
    }
    std::vector<int> canvasSamples() const {
        std::vector<int> v;
        for (Vec2 p : samplePoints()) v.push_back(alphaAt(p));
        return v;
    }

    // Canvas pixels on a coarse grid that still hold some of the plain copy.
    int opaqueSamples() const {
        int n = 0;
        for (float y = 0.5f; y < 1024; y += 7)
            for (float x = 0.5f; x < 768; x += 7) n += alphaAt({x, y}) > 0;
        return n;
    }

    int reached() const { return c.markers(layer).reached(); }

    // Finger positions that each reach exactly one more marker than the ones
    // before them.
    std::vector<Vec2> oneMarkerAtATime() const {
        const size_t n = c.checkpoints.size();
        std::vector<bool> done(n, false);
        std::vector<Vec2> steps;
        while (steps.size() < n) {
            bool found = false;
            for (size_t k = 0; k < n && !found; ++k) {
                if (done[k]) continue;
                if (auto f = isolating(k, done)) {
                    steps.push_back(*f);
                    done[k] = found = true;
                }
            }
            if (!found) {
                ADD_FAILURE() << "no finger position reaches one open marker alone";
                break;
            }
        }
        return steps;
    }

    // A finger position whose reach holds checkpoint k and no other open one.
    std::optional<Vec2> isolating(size_t k, const std::vector<bool>& done) const {
        const Vec2 p = c.checkpoints[k];
        // The finger that centres the reach on the point, then nudged.
        const Rect centred = c.reach(p);
        const Vec2 centre =
            p * 2.0f - centred.origin - Vec2(centred.size.width / 2, centred.size.height / 2);
        const float half = centred.size.width / 2 - 1;
        for (float dy = -half; dy <= half; dy += 1) {
            for (float dx = -half; dx <= half; dx += 1) {
                const Vec2 f = centre + Vec2(dx, dy);
                const Rect a = c.reach(f);
                const Rect outer(a.origin.x - 0.5f, a.origin.y - 0.5f, a.size.width + 1,
                                 a.size.height + 1);
                bool alone = true;
                for (size_t j = 0; j < c.checkpoints.size() && alone; ++j)
                    alone = j == k || done[j] || !outer.containsPoint(c.checkpoints[j]);
                if (alone) return f;
            }
        }
        return std::nullopt;
    }

    RevealCase c;
    engine::Node* layer = nullptr;
};

TEST_P(ErasingRevealTest, ADragThatDoesNotStartOnTheToolErasesAndReachesNothing) {
    const std::vector<int> before = canvasSamples();
    const Vec2 away(c.tool.x - 250, c.tool.y + 20);
    std::vector<Vec2> path(c.checkpoints.begin(), c.checkpoints.end());
    stroke(away, path);
    EXPECT_EQ(reached(), 0);
    EXPECT_FALSE(c.nextUsable(layer));
    EXPECT_TRUE(canvasSamples() == before);
}

TEST_P(ErasingRevealTest, AStrokeErasesAlongThePathOnly) {
    const std::vector<int> before = canvasSamples();
    const Vec2 a = c.checkpoints.front(), b = c.checkpoints[1];
    stroke(c.tool, {a, b});
    const std::vector<int> after = canvasSamples();
    // The first move's stamps run back to where the touch began. Within half
    // a stamp of the trail everything is gone; beyond half its diagonal
    // nothing changed.
    const float cleared = c.stampHalf - 2, reachOfStamp = c.stampHalf * 1.4143f + 2;
    int erased = 0;
    for (size_t i = 0; i < samplePoints().size(); ++i) {
        const Vec2 q = samplePoints()[i];
        const float d = std::min(distanceToSegment(q, c.tool + c.lift, a + c.lift),
                                 distanceToSegment(q, a + c.lift, b + c.lift));
        if (d <= cleared) {
            ASSERT_EQ(after[i], 0) << q.x << "," << q.y;
            erased += before[i] > 0;
        } else if (d > reachOfStamp) {
            ASSERT_EQ(after[i], before[i]) << q.x << "," << q.y;
        }
    }
    EXPECT_GT(erased, 20);
}

TEST_P(ErasingRevealTest, AStrokeThatStopsShortLeavesItOpenAndALaterOneCompletes) {
    const std::vector<Vec2> steps = oneMarkerAtATime();
    ASSERT_EQ(steps.size(), c.checkpoints.size());
    // All but one of what completion needs, one marker a move.
    std::vector<Vec2> first(steps.begin(), steps.begin() + c.threshold - 1);
    stroke(c.tool, first);
    EXPECT_EQ(reached(), c.threshold - 1);
    EXPECT_FALSE(c.nextUsable(layer));
    EXPECT_GT(opaqueSamples(), 0);

    // The next stroke's first marker completes it, and the canvas is clear at
    // once, wherever the finger has not been.
    const Vec2 last = steps[static_cast<size_t>(c.threshold - 1)];
    touch(engine::TouchPhase::BEGAN, c.tool.x, c.tool.y);
    frames(1);
    touch(engine::TouchPhase::MOVED, last.x, last.y);
    frames(1);
    EXPECT_TRUE(c.nextUsable(layer));
    EXPECT_EQ(reached(), 0);
    for (const engine::Sprite* m : c.markers(layer).markers()) EXPECT_EQ(m->getScale(), 1.0f);
    EXPECT_EQ(opaqueSamples(), 0);
    touch(engine::TouchPhase::ENDED, last.x, last.y);
    frames(1);
}

TEST_P(ErasingRevealTest, AMoveOfLengthZeroErasesNothingButReachesCheckpoints) {
    // A stroke begun where the tool's reach already covers a checkpoint, and a
    // first move to the very same point.
    engine::Sprite* tool = spriteShowing(layer, c.toolPicture);
    ASSERT_NE(tool, nullptr);
    const Rect box = tool->getBoundingBox();
    Vec2 start(-1, -1), covered;
    for (float y = box.getMaxY() - 1; y > box.getMinY() && start.x < 0; y -= 2) {
        for (float x = box.getMinX() + 1; x < box.getMaxX() && start.x < 0; x += 2) {
            for (Vec2 p : c.checkpoints) {
                if (c.reach({x, y}).containsPoint(p)) {
                    start = {x, y};
                    covered = p;
                    break;
                }
            }
        }
    }
    ASSERT_GE(start.x, 0) << "the tool is out of reach of every checkpoint";
    touch(engine::TouchPhase::BEGAN, start.x, start.y);
    frames(1);
    touch(engine::TouchPhase::MOVED, start.x, start.y);
    frames(1);
    EXPECT_GE(reached(), 1);
    EXPECT_EQ(alphaAt(covered + c.lift), 255);
    touch(engine::TouchPhase::ENDED, start.x, start.y);
    frames(1);
}

std::string caseName(const ::testing::TestParamInfo<int>& info) {
    return info.param == 0 ? "Haldi" : info.param == 1 ? "MehndiHands" : "MehndiFeet";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ErasingRevealTest, ::testing::Values(0, 1, 2), caseName);

// The markers' count on their own: a threshold below the number of markers,
// as the mehndi's, completes at the threshold and the pass goes on counting.
TEST(CheckpointMarkers, CompletesAtTheThresholdAndKeepsCountingInThatPass) {
    engine::Director::instance().reset();
    engine::Node* parent = engine::Node::create();
    parent->retain();
    const LayoutPoint points[] = {{10, 10}, {100, 10}, {200, 10}, {300, 10}};
    CheckpointMarkers m;
    m.create(parent, points, 4, 10);
    int completions = 0;
    auto complete = [&] { ++completions; };
    m.pass(Rect(0, 0, 150, 20), 3, complete);  // the first two
    EXPECT_EQ(m.reached(), 2);
    m.pass(Rect(0, 0, 150, 20), 3, complete);  // already reached: no count
    EXPECT_EQ(m.reached(), 2);
    EXPECT_EQ(completions, 0);
    m.pass(Rect(150, 0, 200, 20), 3, complete);  // third completes; fourth counts anew
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(m.reached(), 1);
    EXPECT_EQ(m.markers()[2]->getScale(), 1.0f);
    EXPECT_EQ(m.markers()[3]->getScale(), 0.0f);
    for (const engine::Sprite* s : m.markers()) EXPECT_FALSE(s->isVisible());
    parent->release();
}

}  // namespace
}  // namespace mandap::testing
