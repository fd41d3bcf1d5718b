#include "app/effects.h"

#include <algorithm>

#include "app/grown_up_settings.h"
#include "engine/actions/actions.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/services/services.h"

namespace {

engine::Sequence* shrinkAndBack(engine::Node* node) {
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, sx - 0.2f, sy - 0.2f),
                                    engine::ScaleTo::create(0.2f, sx, sy));
}

// The scale a node had when TapEffect first met it, which for a scene's button
// is the scale the scene built it with. It is kept on the node itself, in an
// empty hidden child, so it lives and goes with the node.
constexpr const char* kRestScaleName = "TapEffectRestScale";

float restScale(engine::Node* node) {
    if (engine::Node* mark = node->getChildByName(kRestScaleName)) return mark->getScaleX();
    engine::Node* mark = engine::Node::create();
    mark->setVisible(false);
    mark->setScale(node->getScale());
    node->addChild(mark, 0, kRestScaleName);
    return mark->getScaleX();
}

}  // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& picture,
                             const engine::Vec2& position, unsigned int z, float scaleX,
                             float scaleY) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    parent->addChild(sprite, static_cast<int>(z));
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    return sprite;
}

void TapItem() {
    engine::audio().playEffect("TapButton.mp3", false, 1.0f, 0.0f, 1.0f);
}

void tap_Sound() {
    engine::audio().playEffect("Tap Button SFX.mp3", false, 1.0f, 0.0f, 1.0f);
}

void TapButton() {}

void tap_Effect(engine::Node* node) {
    node->runAction(shrinkAndBack(node));
}

void tap_scal_Effect(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(shrinkAndBack(node)));
}

void TapEffect(engine::Node* node) {
    node->stopAllActions();
    const float s = node->getScale();
    // Each call settles 0.1 lower, but never under half the built scale: ten
    // taps would otherwise reach 0, where nothing can hit the node, and then
    // mirror it.
    const float rest = restScale(node);
    const float settle = rest > 0.0f ? std::max(s - 0.1f, 0.5f * rest) : s - 0.1f;
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, s + 0.1f),
                                             engine::ScaleTo::create(0.2f, settle)));
}

void setParticle(engine::Node* parent, const engine::Vec2& position, bool big) {
    engine::audio().playEffect(big ? "PARTICLE.mp3" : "particle 1.mp3", false, 1.0f, 0.0f, 1.0f);
    auto* particles = engine::ParticleSystem::create(big ? "PhaseCompleteParticle.plist"
                                                         : "ToolCompleteParticle.plist");
    // A burst that has played out leaves the tree rather than piling up over
    // a scene where the player completes many tools.
    particles->setAutoRemoveOnFinish(true);
    parent->addChild(particles, 1000);
    particles->setPosition(position);
}

bool isObjectIntersect(const engine::Vec2& point, const engine::Node* object,
                       const engine::Node* space) {
    if (object->getParent() == space) return object->getBoundingBox().containsPoint(point);
    engine::Vec2 world = object->getParent()
                             ? object->getParent()->convertToWorldSpace(object->getPosition())
                             : object->getPosition();
    engine::Vec2 p = space->convertToNodeSpace(world);
    const engine::Size& size = object->getContentSize();
    engine::Rect box(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
    return box.containsPoint(point);
}

bool calmMotion() {
    return grown_ups::isOn(grown_ups::Setting::CalmMotion);
}

void decorate(engine::Node* node, engine::Action* motion) {
    if (!calmMotion()) node->runAction(motion);
}

void decorate(engine::Node* node, engine::Action* motion, float restX, float restY) {
    if (!calmMotion()) {
        node->runAction(motion);
        return;
    }
    node->setScale(restX, restY);
}

void decorateSky(engine::ParticleSystem* sky) {
    if (calmMotion()) sky->setVisible(false);
}

engine::Transition sceneChange(const engine::Transition& how) {
    const bool moves = how.kind == engine::TransitionKind::SPLIT_COLS ||
                       how.kind == engine::TransitionKind::SLIDE_IN_R;
    if (!moves || !calmMotion()) return how;
    return engine::Transition::fade(how.duration);
}

engine::FadeTo* screenFade(float seconds, uint8_t opacity) {
    return engine::FadeTo::create(calmMotion() ? std::max(seconds, kCalmFadeSeconds) : seconds,
                                  opacity);
}
