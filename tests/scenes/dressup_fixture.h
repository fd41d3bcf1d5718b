#pragma once
// What the makeup and dress-up tests share: a scene opened the way the chain
// opens it (after launch: selections at -1, the tall-phone flag on).

#include "engine/nodes/sprite.h"
#include "game_test.h"
#include "scenes/wedding/item_choice.h"

namespace mandap::testing {

class DressupTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        for (int* g : {&Dress_M, &Nose_Ring, &Eye_Ring, &Blush, &Eye_Sahdow, &eye_ball, &Eye_Lash,
                       &lips_stick, &Neck_Less, &Tikoo, &Hair, &bindi})
            *g = -1;
        isIphone5 = true;
    }

    // Item k of category c (its category open), the item panel turned down
    // to its page first, each animation let settle.
    static void tapItem(int c, int k) {
        ItemChoiceLayer* view = runningLayer<ItemChoiceLayer>();
        while (view->sidePage() < k / 3) {
            tapOn(view->itemDownArrow());
            seconds(0.5);
        }
        tapOn(view->itemThumb(c, k));
        seconds(0.5);
    }
};

}  // namespace mandap::testing
