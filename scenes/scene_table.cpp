/*
 * Keeps the fixed list of scenes and finds or builds one from its class name. A name goes through
 * findScene to a row, and the row's factory makes the scene; an unknown name ends in a log line
 * and a null result. The first scene skips the lookup and calls its factory directly.
 */
#include "scenes/scene_table.h"

#include "engine/core/log.h"
#include "scenes/arcade/arcade_menu.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/arcade/dizid_evar.h"
#include "scenes/arcade/vaviv_urova.h"
#include "scenes/arcade/zazodo_davudi.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/loading_screen.h"
#include "scenes/menus/main_screen.h"
#include "scenes/menus/minigame_corner.h"
#include "scenes/puzzle/level_select.h"
#include "scenes/puzzle/puzzle_board.h"
#include "scenes/wedding/bride_dressup.h"
#include "scenes/wedding/groom_dressup.h"
#include "scenes/wedding/groom_haldi.h"
#include "scenes/wedding/makeup.h"
#include "scenes/wedding/mehndi.h"
#include "scenes/wedding/spa_view.h"

namespace {

// One row a line, so rows added on different branches merge cleanly.
// clang-format off
const SceneRow kScenes[] = {
    SCENE_ROW(LoadingScreen),
    SCENE_ROW(Main_Screen),
    SCENE_ROW(Level_Screen),
    SCENE_ROW(Main_Screen1),
    SCENE_ROW(Spa_View),
    SCENE_ROW(Boy_haldi),
    SCENE_ROW(Lag_Mhedi),
    SCENE_ROW(Makup_view),
    SCENE_ROW(Dressup_View),
    SCENE_ROW(Dress_up_boy),
    SCENE_ROW(Levle_Screen),
    SCENE_ROW(HelloWorld),
    SCENE_ROW(MainLevleScreen),
    SCENE_ROW(LevelScreenWhell),
    SCENE_ROW(PlayArea),
    SCENE_ROW(WhellPlayArea),
    SCENE_ROW(Crsy_Circle),
};
// clang-format on

}  // namespace

const char* inputFamilyName(InputFamily family) {
    // Without a default case, compilers that check switches over enums can point out a family
    // added but not named here.
    switch (family) {
        case InputFamily::Dispatcher:
            return "dispatcher";
        case InputFamily::Listener:
            return "listener";
        case InputFamily::Plain:
            return "plain";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::span<const SceneRow> sceneTable() {
    // The span views the static array without copying it, so it stays valid while the program
    // runs.
    return kScenes;
}

const SceneRow* findScene(std::string_view name) {
    for (const SceneRow& row : kScenes) {
        // The match is exact, including case. The pointer leads into the static table, so callers
        // don't own it.
        if (name == row.name) return &row;
    }
    return nullptr;
}

engine::Scene* createSceneByName(std::string_view name) {
    if (const SceneRow* row = findScene(name)) return row->create();
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    engine::logf("no scene called %.*s in the scene table", static_cast<int>(name.size()),
                 name.data());
    return nullptr;
}

engine::Scene* createFirstScene() {
    return LoadingScreen::createScene();
}
