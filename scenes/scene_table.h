#pragma once
// Every scene of the game, one row each: its class name, its factory and the
// input family it belongs to. The script's `open`, the random play, the scene
// benchmark and the tests walk this table, so a new scene is one row in
// scene_table.cpp.

#include <span>
#include <string_view>
#include <type_traits>

#include "app/input_switch_layers.h"

namespace engine {
class Scene;
}

// How a scene switches its input off and on (app/input_switch_layers.h).
enum class InputFamily { Dispatcher, Listener, Plain };

const char* inputFamilyName(InputFamily family);

template <typename X>
constexpr InputFamily inputFamilyOf() {
    static_assert(std::is_base_of_v<SceneLayer, X>, "a scene's layer derives from SceneLayer");
    if constexpr (std::is_base_of_v<DispatcherSwitchLayer, X>) return InputFamily::Dispatcher;
    if constexpr (std::is_base_of_v<ListenerSwitchLayer, X>) return InputFamily::Listener;
    return InputFamily::Plain;
}

struct SceneRow {
    const char* name;  // the layer's class, as `expect scene` and the trace name it
    engine::Scene* (*create)();
    InputFamily family;
};

template <typename X>
constexpr SceneRow sceneRow(const char* name) {
    return {name, &X::createScene, inputFamilyOf<X>()};
}

// A row of the table for the layer class X.
#define SCENE_ROW(X) sceneRow<X>(#X)

std::span<const SceneRow> sceneTable();
// The row of the class called `name`; nullptr when there is none.
const SceneRow* findScene(std::string_view name);

// A new scene of the layer class called `name` (nullptr, said in the log, when
// no row has it). One scene group opens another's scene this way rather than
// by including its header, so the groups never include each other: this
// header names no group, and only the table's implementation includes them.
engine::Scene* createSceneByName(std::string_view name);

// The scene both hosts launch into.
engine::Scene* createFirstScene();
