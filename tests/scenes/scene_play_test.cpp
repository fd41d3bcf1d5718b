// Every scene of the table, opened and played for a while by a seeded finger
// that taps and strokes what the screen shows, and drawn as it goes: no
// picture, sound, particle file or font the game names may be missing. (The
// fixture fails the test on any such log line; this test makes sure every
// scene and much of what it leads to is reached.)
#include <algorithm>
#include <random>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/render/renderer.h"
#include "game_test.h"

namespace mandap::testing {
namespace {

class ScenePlayTest : public GameTest {};

// The boxes of what a finger would aim at: shown nodes with something to show.
void targets(const engine::Node* n, std::vector<engine::Rect>& out) {
    if (!n->isVisible() || n->getOpacity() == 0) return;
    if (!n->getDescription().empty()) {
        const engine::Rect box = engine::worldBoundingBox(n);
        if (box.size.width > 1 && box.size.height > 1 &&
            box.intersectsRect(engine::Rect(0, 0, 768, 1024)))
            out.push_back(box);
    }
    for (const engine::Node* c : n->getChildren()) targets(c, out);
}

TEST_F(ScenePlayTest, EverySceneOfTheTablePlaysWithEveryFileItNames) {
    for (const SceneRow& row : sceneTable()) {
        SCOPED_TRACE(row.name);
        freshGame();
        engine::installCanvasRendering();
        setFirstSceneFactory(row.create);
        ASSERT_TRUE(launch());
        engine::Renderer renderer(768, 1024);
        std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>()(row.name)));
        auto pick = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        for (int event = 0; event < 40; ++event) {
            std::vector<engine::Rect> boxes;
            targets(engine::Director::instance().getRunningScene(), boxes);
            engine::Vec2 at(pick(0, 768), pick(0, 1024));
            if (!boxes.empty()) {
                const engine::Rect& box = boxes[rng() % boxes.size()];
                at = engine::Vec2(std::clamp(box.getMidX(), 1.0f, 767.0f),
                                  std::clamp(box.getMidY(), 1.0f, 1023.0f));
            }
            if (event % 4 == 3) {  // a stroke across part of the screen
                touch(engine::TouchPhase::BEGAN, at.x, at.y);
                for (int k = 1; k <= 12; ++k) {
                    frames(1);
                    touch(engine::TouchPhase::MOVED, at.x + pick(-40, 40) * k / 4,
                          at.y + pick(-40, 40) * k / 4);
                }
                touch(engine::TouchPhase::ENDED, at.x, at.y);
            } else {
                tap(at.x, at.y);
            }
            seconds(event % 10 == 9 ? 3.0 : 0.3);
            renderer.drawFrame(engine::Director::instance().getRunningScene());
        }
        EXPECT_EQ(assetFaults.faults, std::vector<std::string>());
        assetFaults.faults.clear();  // each reported once, under its scene
    }
}

}  // namespace
}  // namespace mandap::testing
