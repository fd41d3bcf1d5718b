#pragma once
// What the arcade scene tests share: the replacements asked for, taps on a
// node's on-screen centre (the arcade layers are squeezed on tall screens),
// and counting the sounds played.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "game_test.h"

namespace mandap::testing {

class ArcadeTest : public GameTest {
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

    template <typename Scene>
    Scene* run() {
        engine::Director::instance().runWithScene(Scene::createScene());
        frames(1);
        return runningLayer<Scene>();
    }

    // The node's centre as the screen shows it, in design points.
    static engine::Vec2 onScreen(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static void tapOn(const engine::Node* node) {
        engine::Vec2 p = onScreen(node);
        tap(p.x, p.y);
    }

    static int played(const std::string& sound) {
        const auto& events = audio().events();
        return static_cast<int>(std::count(events.begin(), events.end(), "sound " + sound));
    }

    std::vector<std::string> replaces;
};

}  // namespace mandap::testing
