#pragma once
// What the makeup and dress-up tests share: a scene opened the way the chain
// opens it (after launch: selections at -1, the tall-phone flag on), taps on
// a sprite where it is drawn, the replacements asked for, the sounds played.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "game_test.h"
#include "scenes/wedding/item_choice.h"

namespace mandap::testing {

class DressupTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        replaces.clear();
        engine::Director::instance().setSceneObserver(
            {[this](const std::string& name, const std::string& kind, float s) {
                 replaces.push_back(name + " " + kind + " " + engine::numberText(s));
             },
             nullptr});
        for (int* g : {&Dress_M, &Nose_Ring, &Eye_Ring, &Blush, &Eye_Sahdow, &eye_ball, &Eye_Lash,
                       &lips_stick, &Neck_Less, &Tikoo, &Hair, &bindi})
            *g = -1;
        isIphone5 = true;
    }

    template <typename T>
    T* open() {
        engine::Director::instance().runWithScene(T::createScene());
        frames(1);
        return runningLayer<T>();
    }

    // A tap on the middle of the sprite as it is drawn now.
    static void tapOn(const engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        engine::Vec2 centre(box.getMidX(), box.getMidY());
        if (node->getParent()) centre = node->getParent()->convertToWorldSpace(centre);
        tap(centre.x, centre.y);
    }

    // Turns the item panel to item k's page and taps it, as a player would,
    // letting each animation settle.
    void tapItem(int c, int k) {
        auto* view = runningLayer<ItemChoiceLayer>();
        while (view->sidePage() < k / 3) {
            tapOn(view->itemDownArrow());
            seconds(0.5);
        }
        tapOn(view->itemThumb(c, k));
        seconds(0.5);
    }

    int soundsOf(const std::string& file) const {
        const auto& events = audio().events();
        return static_cast<int>(std::count(events.begin(), events.end(), "sound " + file));
    }

    std::vector<std::string> replaces;
};

}  // namespace mandap::testing
