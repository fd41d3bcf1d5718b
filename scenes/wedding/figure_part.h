#pragma once
// One picture laid over the bride in the makeup and the dress-up: what it
// shows at set-up, the pictures of its items, its look once the chosen item
// is taken off, and where it sits. The scenes, the pictures and the tests
// read the same table.

#include "engine/core/math.h"

inline constexpr int kFigureItems = 10;  // the items of a part, values 1..10

struct FigurePart {
    const char* start;   // shown at set-up while its global names no item
    const char* prefix;  // + value + ".png" for item value 1..10; nullptr: never changes
    const char* plain;   // after the chosen item is taken off; nullptr: hidden instead
    engine::Vec2 position;
    int z;
    bool hiddenWhenNone;  // hidden at set-up and once taken off
};
