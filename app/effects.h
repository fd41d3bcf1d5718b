#pragma once
// The small effects the scenes share: making a placed sprite, the tap sounds,
// the tap animations, the completion particles and the hit test of a point
// against a node that may sit in another node's space.

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/runtime/transition.h"

namespace engine {
class Action;
class FadeTo;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// A sprite of `picture` added to `parent` at local z-order z, placed, then scaled.
engine::Sprite* createSprite(engine::Node* parent, const std::string& picture,
                             const engine::Vec2& position, unsigned int z, float scaleX,
                             float scaleY);

void TapItem();    // "TapButton.mp3"
void tap_Sound();  // "Tap Button SFX.mp3"
// Called where a button is tapped; it has no effect of its own.
void TapButton();

// Shrinks by 0.2 on each axis over 0.2 s and grows back over 0.2 s, alongside
// whatever the node is already running.
void tap_Effect(engine::Node* node);
// The same pulse without end.
void tap_scal_Effect(engine::Node* node);
// Stops the node's actions, swells by 0.1 and settles 0.1 below where it
// started: each call leaves the node a little smaller, down to half the scale
// it had at its first TapEffect (its built scale), where it stays.
void TapEffect(engine::Node* node);

// The completion effect at `position` in `parent`: big for a finished phase,
// small for a finished tool.
void setParticle(engine::Node* parent, const engine::Vec2& position, bool big);

// Whether `point`, in `space`'s coordinates, hits `object`. An object that is a
// direct child of `space` is tested by its bounding box; any other by its
// unscaled content rectangle centred on its position as seen from `space`.
bool isObjectIntersect(const engine::Vec2& point, const engine::Node* object,
                       const engine::Node* space);

// Calm motion, a grown-up's setting (off unless stored on): motion that only
// decorates stands still, and the screen never changes all at once. Motion
// that carries the game (a falling ball, a turning wheel, a tool under the
// finger, a button waiting for the child) is not asked about it.
bool calmMotion();
// Runs `motion` on `node`, unless motion is calm: then the node rests at
// (restX, restY), the scale its motion comes back to (a node that grows in
// from nothing is built at scale 0).
void decorate(engine::Node* node, engine::Action* motion);
void decorate(engine::Node* node, engine::Action* motion, float restX, float restY);
// A sky of drifting sparkles: hidden while motion is calm. It goes on
// drawing its sparkles unseen, since they come from the game's random source
// and the rules that draw from it after them must draw the same numbers.
void decorateSky(engine::ParticleSystem* sky);
// How a scene change looks: with calm motion, split columns and a slide are a
// plain fade through black of the same length.
engine::Transition sceneChange(const engine::Transition& how);
// A change of the whole screen's look (a flash, a swap of backgrounds) to
// `opacity` over `seconds`; with calm motion it takes at least
// kCalmFadeSeconds, a soft fade.
inline constexpr float kCalmFadeSeconds = 1.5f;
engine::FadeTo* screenFade(float seconds, uint8_t opacity);
