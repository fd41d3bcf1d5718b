#pragma once
// What the menu scenes' tests share on top of the game fixture: the scene
// replacements asked for, the addresses and message boxes the platform was
// asked for, and taps on a node wherever its parents put it on screen.

#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/services/recording_platform.h"
#include "game_test.h"

namespace mandap::testing {

class MenusTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        replaces.clear();
        engine::Director::instance().setSceneObserver(
            {[this](const std::string& name, const std::string& kind, float s) {
                 replaces.push_back(name + " " + kind + " " + engine::numberText(s));
             },
             nullptr});
    }

    // Opens a scene at once, as `open SCENE` does, and lets one frame run.
    template <typename X>
    static X* open() {
        engine::Director::instance().runWithScene(X::createScene());
        frames(1);
        return runningLayer<X>();
    }

    // The node's centre in design points, through every parent's transform.
    static engine::Vec2 onScreen(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void tapNode(const engine::Node* node) {
        const engine::Vec2 p = onScreen(node);
        tap(p.x, p.y);
    }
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

    std::vector<std::string> replaces;
};

}  // namespace mandap::testing
