#pragma once
// The spa's thirteen tools: a table of what each is picked from, what it looks
// like in hand and what it tests with, and for each the treatment it runs on
// every move of the finger (and, for the rinses, every frame).

#include "engine/core/math.h"
#include "scenes/wedding/spa_view_layout.h"

class Spa_View;
namespace engine {
class Touch;
}

namespace spa {

// Tool kinds, 1 to 13; 0 is no tool.
enum Kind : int {
    kNoTool = 0,
    kFoam = 1,
    kFoamTowel = 2,
    kFoamRinse = 3,
    kMaskBrush = 4,
    kMaskTowel = 5,
    kMaskRinse = 6,
    kCucumber = 7,
    kSliceShower = 8,
    kSteamer = 9,
    kPimpleRemover = 10,
    kEyebrowTool = 11,
    kRubA = 12,
    kRubB = 13,
};

// Where a tool's particle sits, in the tool's own space.
enum class ParticleSpot { none, nozzle, centre, behind };

// What goes to scale 0 while a tool is held.
enum class HeldFrom { item, overlay };

struct Treatment {
    // One touch move with the tool in hand (the tool has already followed the finger).
    void (*move)(Spa_View& view, const engine::Touch& touch);
    // Every frame while the tool is held; null for all but the rinses.
    void (*frame)(Spa_View& view);
    // What the treatment puts away when it completes (after the common bookkeeping).
    void (*cleanup)(Spa_View& view, int kind);
};

struct ToolKind {
    int kind;
    // The panel item it is picked from; for the cucumber, the plate (item 6).
    int item;
    HeldFrom held;
    const char* picture;  // null: the picture depends on the page (mask brush)
    engine::Vec2 anchor;
    const char* particle;  // null for none
    ParticleSpot particleSpot;
    // The invisible hit proxy: picture (null for none), offsets from the touch,
    // scale and rotation.
    const char* proxy;
    spa_layout::ProxyOffset proxyOffset;
    float proxyScale;
    float proxyRotation;
    Treatment treatment;
};

// The row of kind 1..13.
const ToolKind& toolKind(int kind);

// Sound files and how long each blocks the next start, in seconds.
inline constexpr const char* kScrubSound = "blush.mp3";
inline constexpr float kScrubSoundSeconds = 1.0f;
inline constexpr const char* kShowerSound = "shower.mp3";
inline constexpr float kShowerSoundSeconds = 4.6f;

}  // namespace spa
