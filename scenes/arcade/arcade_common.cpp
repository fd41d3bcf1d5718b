// What the three arcade games share.
#include "scenes/arcade/arcade_common.h"

#include "app/clock_hold.h"
#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/services/services.h"

namespace arcade {

namespace {

// The tag goes on the item, so a shared callback can tell the buttons apart, while z goes on the
// menu, because the menu is the layer's direct child and the one ordered among its siblings.
engine::MenuItemImage* addInOwnMenu(engine::Node* layer, const std::string& picture,
                                    const engine::Vec2& at, int tag, int z,
                                    const engine::MenuCallback& callback) {
    auto* item = engine::MenuItemImage::create(picture, picture, callback);
    item->setPosition(at);
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create(item);
    // With the menu at the layer's origin, the item's position reads directly as layer
    // coordinates; any other offset would be added to `at`.
    menu->setPosition(engine::Vec2::ZERO);
    layer->addChild(menu, z);
    return item;
}

}  // namespace

engine::Label* outlinedLabel(const std::string& text, const std::string& font, float size,
                             const engine::Color4B& outline, float width) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->enableOutline(outline, width);
    return label;
}

engine::Label* hangingScoreLabel(const std::string& text, float size) {
    engine::Label* label = outlinedLabel(text, kShrikhand, size, kScoreOutline, 3);
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    return label;
}

int playedLevel() {
    return (WhichLevel >= 1 && WhichLevel <= 3) ? WhichLevel : 1;
}

// The first match wins, which is why the steps must run from highest to lowest. With steps {20,
// 1.5}, {10, 1.2} and below 1.0, a score of 12 fails 20 and gets 1.2, and 9 gets 1.0. Listed the
// other way round, 25 would stop at 10 and get 1.2.
float byScore(int score, std::initializer_list<ScoreStep> steps, float below) {
    for (const ScoreStep& step : steps) {
        if (score >= step.from) return step.value;
    }
    return below;
}

// Matches exact scores, not thresholds: a score that goes from 9 straight to 11 never matches a
// milestone of 10.
bool isOneOf(int score, std::initializer_list<int> milestones) {
    for (int at : milestones) {
        if (score == at) return true;
    }
    return false;
}

// Each hint runs for 7 seconds in all: 1 waiting, 1 fading in, 4 pulses of 0.5 + 0.5, and 1 fading
// out. It starts at opacity 0 so that nothing shows during the wait.
void addTapHints(engine::Node* layer, float leftX, float rightX, float y, int z) {
    for (float x : {leftX, rightX}) {
        engine::Label* hint = outlinedLabel("Tap", kShrikhand, 45, kHintOutline, 3);
        hint->setPosition(x, y);
        hint->setOpacity(0);
        layer->addChild(hint, z);
        hint->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::FadeTo::create(1.0f, 255),
            engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f),
                                                            engine::ScaleTo::create(0.5f, 1.0f)),
                                   4),
            engine::FadeTo::create(1.0f, 0)));
    }
}

void burst(engine::Node* layer, const std::string& fragment, const engine::Vec2& at) {
    createSprite(layer, fragment, engine::Vec2(10000, 10000), 0, 1, 1);
    auto* particles = engine::ParticleSystem::create("Fruit_CuttingNew.plist");
    particles->setPosition(at);
    particles->setTexture(fragment);
    // The particle system leaves the layer by itself when it has finished, so no pointer to it
    // needs keeping.
    particles->setAutoRemoveOnFinish(true);
    layer->addChild(particles, 15);
}

// Both scales are absolute, so the node ends at 1.0 whatever its scale was before; a button meant
// to rest at another size would lose it.
void pressAndSpring(engine::Node* node, float seconds) {
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(seconds, 0.9f),
        engine::EaseBackOut::create(engine::ScaleTo::create(seconds, 1.0f))));
}

void squeezeForTallScreens(engine::Layer* layer, std::initializer_list<engine::Node*> backgrounds) {
    if (!isIphone5Done) return;
    layer->setScaleY(0.8f);
    // 0.8 × 1.25 = 1, so a background that is a direct child of the layer keeps its full height.
    // The value replaces any vertical scale set on it earlier.
    for (engine::Node* bg : backgrounds) bg->setScaleY(1.25f);
}

int storedBest(const std::string& key) {
    return engine::store().getInt(key);
}

bool storeIfBeaten(const std::string& key, int score) {
    // An equal score does not count, and since a missing key reads 0, a first score of 0 stores
    // nothing and returns false.
    if (score <= storedBest(key)) return false;
    engine::store().setInt(key, score);
    engine::store().flush();
    return true;
}

// k picks the particle file, the place (kPlaces[k - 1]), the delay and the sound together. With a
// firstDelay of 1.0 the bursts start at 1.25, 1.5, 1.75 and 2.0 seconds.
void celebrate(engine::Node* parent, int z, float firstDelay) {
    static const engine::Vec2 kPlaces[4] = {{383, 817}, {156, 499}, {632, 431}, {375, 236}};
    for (int k = 1; k <= 4; ++k) {
        auto* sparkles = engine::ParticleSystem::create("sparkel" + std::to_string(k) + ".plist");
        sparkles->stopSystem();
        sparkles->setPosition(kPlaces[k - 1]);
        parent->addChild(sparkles, z);
        sparkles->runAction(engine::Sequence::create(
            engine::DelayTime::create(firstDelay + 0.25f * static_cast<float>(k)),
            engine::CallFunc::create([sparkles, k] {
                sparkles->resetSystem();
                engine::audio().playEffect("Sparkle " + std::to_string(k) + ".mp3", false, 1.0f,
                                           0.0f, 1.0f);
            })));
    }
}

void PauseMenu::addPauseButton(engine::Node* layer, const engine::Vec2& at, int z,
                               const engine::MenuCallback& callback) {
    pause_ = addInOwnMenu(layer, "PausePlayArea.png", at, kPauseTag, z, callback);
}

void PauseMenu::addOverlay(engine::Node* layer, const engine::Vec2& centre, int z,
                           const engine::MenuCallback& callback) {
    overlay_ = addInOwnMenu(layer, "TransparentBg.png", centre, kOverlayTag, z, callback);
    // Scale 0 keeps the overlay out of sight until pause() enlarges it; the item stays in place
    // between pauses and is not rebuilt.
    overlay_->setScale(0);
}

void PauseMenu::addResumeButton(engine::Node* layer, const std::string& picture,
                                const std::string& font, const engine::Color4B& outline,
                                float outlineWidth, int z, const engine::MenuCallback& callback) {
    resume_ = addInOwnMenu(layer, picture, engine::Vec2(384, 512), kResumeTag, z, callback);
    resume_->setScale(0);
    engine::Label* label = outlinedLabel("Resume", font, 80, outline, outlineWidth);
    label->setTextColor(kResumeOrange);
    // The label is a child of the button, so it is centred in the button's own coordinates, and
    // the button's scale of 0 hides it as well.
    const engine::Size& size = resume_->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    resume_->addChild(label);
}

// The null checks let a scene add only some of the three items. The pause button is disabled so
// that it cannot be pressed again until resume() enables it.
void PauseMenu::pause(const void* owner) {
    if (overlay_) overlay_->setScale(1.6f);
    if (resume_) resume_->setScale(1.0f);
    if (pause_) pause_->setEnabled(false);
    paused_ = true;
    holdClock(owner);
}

// Undoes each step of pause(); pass the same owner, since the clock is held and released in its
// name.
void PauseMenu::resume(const void* owner) {
    if (pause_) pause_->setEnabled(true);
    if (overlay_) overlay_->setScale(0);
    if (resume_) resume_->setScale(0);
    paused_ = false;
    releaseClock(owner);
}

}  // namespace arcade
