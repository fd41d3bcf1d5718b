#include "scenes/menus/activity_dispatcher.h"

#include "app/globals.h"
#include "app/keys.h"
#include "engine/runtime/director.h"
#include "engine/services/services.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/level_screen_layout.h"
#include "scenes/scene_table.h"

namespace {

void openChooser() {
    engine::Director::instance().replaceScene(Level_Screen::createScene());
}

}  // namespace

engine::Scene* createActivityScene(int activity) {
    switch (activity) {
        case 1:
            return createSceneByName("Spa_View");
        case 2:
            return createSceneByName("Boy_haldi");
        case 3:
            choise_mhedi_View = true;
            return createSceneByName("Lag_Mhedi");
        case 4:
            choise_mhedi_View = false;
            return createSceneByName("Lag_Mhedi");
        case 5:
            return createSceneByName("Makup_view");
        case 6:
            return createSceneByName("Dressup_View");
        case 7:
            return createSceneByName("Dress_up_boy");
        default:
            return nullptr;
    }
}

void runActivityDispatcher() {
    if (!TapNext) {
        openChooser();
        return;
    }
    const int current = WhichLevel;
    // The chooser opens on the page of the activity after this one; after the
    // last activity (or a puzzle level left in WhichLevel) that would be a page
    // past the strip, so it stays on the last page.
    ScrollMainten =
        engine::Vec2(level_screen::clampOffset(level_screen::pageOffset(current + 1)), 0.0f);
    const int next = current + 1;
    if (engine::store().getInt(keys::LVVedio(next)) != 0) {
        openChooser();
        return;
    }
    WhichLevel = next;
    if (engine::Scene* scene = createActivityScene(next)) {
        engine::Director::instance().replaceScene(scene, engine::Transition::fade(0.0f));
    } else {
        openChooser();
    }
}
