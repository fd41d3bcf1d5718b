#pragma once
// What the puzzle's scene tests share: opening the board on a level in either
// mode, and a finger that strokes from point to point a few points a frame.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/keys.h"
#include "engine/runtime/director.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"
#include "game_test.h"
#include "scenes/puzzle/level_data.h"
#include "scenes/puzzle/puzzle_board.h"

namespace mandap::testing {

// A level's lines, each once, as pairs of dot indices.
using Edge = std::pair<int, int>;  // smaller index first
inline Edge edge(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

inline std::set<Edge> connections(const puzzle::Level& level) {
    std::set<Edge> out;
    for (size_t a = 0; a < level.neighbours.size(); ++a)
        for (int b : level.neighbours[a]) out.insert(edge(static_cast<int>(a), b));
    return out;
}

class PuzzleTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        // Pictures other scenes' recipes make, at a size of our own, so the
        // buttons on them can be hit whoever draws them.
        engine::addPicture("PlayareaHomeBtn.png",
                           engine::makePicture("PlayareaHomeBtn.png", 120, 120));
    }
    // The store as the mini-game corner leaves it on its first visit: level
    // index 0 open in both modes, every other locked, no completion time.
    static void cornerKeys() {
        engine::Store& store = engine::store();
        for (int i = 0; i < 20; ++i) {
            store.setInt(keys::Level_Open(i), i == 0 ? 0 : 500);
            store.setInt(keys::Level_Open_Timer(i), i == 0 ? 0 : 500);
            store.setFloat(keys::Level_complet_timer(i), 500.0f);
        }
    }
    // The board of `level`, running, one frame in.
    HelloWorld* openBoard(int level, bool timed = false) {
        WhichLevel = level;
        timer_work = timed;
        engine::Director::instance().runWithScene(HelloWorld::createScene());
        frames(1);
        return runningLayer<HelloWorld>();
    }

    static void down(engine::Vec2 p) {
        touch(engine::TouchPhase::BEGAN, p.x, p.y);
        frames(1);
    }
    static void up(engine::Vec2 p) {
        touch(engine::TouchPhase::ENDED, p.x, p.y);
        frames(1);
    }
    // One move a frame from `from` (where the finger is) to `to`, `step`
    // points apart; the last move lands on `to`.
    static void moveAlong(engine::Vec2 from, engine::Vec2 to, float step = 8) {
        const engine::Vec2 d = to - from;
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(d.x, d.y) / step)));
        for (int i = 1; i <= n; ++i) {
            const engine::Vec2 p = from + d * (static_cast<float>(i) / static_cast<float>(n));
            touch(engine::TouchPhase::MOVED, p.x, p.y);
            frames(1);
        }
    }
    // Down on the first point, along every leg, up on the last.
    static void stroke(const std::vector<engine::Vec2>& points, float step = 8) {
        down(points.front());
        for (size_t i = 1; i < points.size(); ++i) moveAlong(points[i - 1], points[i], step);
        up(points.back());
    }
};

}  // namespace mandap::testing
