#pragma once
// What the menu scenes' tests share on top of the game fixture: a finger's
// drag and the addresses and message boxes the platform was asked for.

#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/services/recording_platform.h"
#include "game_test.h"

namespace mandap::testing {

class MenusTest : public GameTest {
  protected:
    // Down, a move a frame along the way for `steps` frames, up: a finger's drag.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
        touch(engine::TouchPhase::BEGAN, from.x, from.y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            touch(engine::TouchPhase::MOVED, p.x, p.y);
            frames(1);
        }
        touch(engine::TouchPhase::ENDED, to.x, to.y);
        frames(1);
    }

    static engine::RecordingPlatform& platform() {
        return dynamic_cast<engine::RecordingPlatform&>(engine::platform());
    }
};

}  // namespace mandap::testing
