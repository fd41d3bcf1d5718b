#pragma once
// A design point in a layout header: plain floats, so the scenes, the asset
// recipes and the tests can share one table without sharing the engine.

struct LayoutPoint {
    float x, y;
};
