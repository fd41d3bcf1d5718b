/*
 * Builds two scenes that lead to each other through one-second fades. The first layer paints a
 * striped patch into a canvas once and then lives on events: drags go to erase, button releases go
 * to onButton, and both the third tap and the back key end in leave. Each switch creates a fresh
 * layer, so taps_ and leaving_ start over while the stored count carries on. Once set, leaving_
 * stays set, which keeps a second request during the fade from replacing the scene again.
 */
#include "host/desktop/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/nodes/button.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"

using namespace engine;

namespace {

constexpr float kDesignW = kDefaultDesignSize.width;
constexpr float kDesignH = kDefaultDesignSize.height;
constexpr const char* kFont = "Marker Felt.ttf";
constexpr const char* kTapsKey = "demo_taps";
// The third tap leaves, so a short script sees a sound, a write and a scene change.
constexpr int kTapsToLeave = 3;
// Stamps closer than this along a drag overlap almost entirely.
constexpr float kStampSpacing = 6.0f;

const Color3B kStarTints[] = {{244, 197, 66}, {232, 50, 127}, {25, 185, 176}, {255, 122, 26}};

Scene* wrap(Layer* layer) {
    Scene* scene = Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

// The position is in the parent's coordinates, so the button's caption at (100, 40) moves with the
// button.
Label* makeLabel(Node* parent, const std::string& text, float size, const Vec2& at) {
    Label* label = Label::createWithTTF(text, kFont, size);
    label->setTextColor(Color4B{255, 244, 222, 255});
    label->enableOutline(Color4B{92, 23, 51, 255}, 3.0f);
    label->setPosition(at);
    parent->addChild(label, 5);
    return label;
}

}  // namespace

Rect DemoScene::patchRect() {
    return {444.0f, 250.0f, 260.0f, 200.0f};
}

Scene* DemoScene::createScene() {
    return wrap(DemoScene::create());
}

DemoScene* DemoScene::create() {
    return createAutoreleased<DemoScene>();
}

// The listeners are attached before canvas_ and star_ exist, so no event may reach them until init
// is done: erase and onButton use these pointers without a null check.
bool DemoScene::init() {
    if (!Layer::init()) return false;

    auto* keys = KeyListener::create();
    keys->onKeyReleased = [this](int code) {
        if (code == kKeyBack) leave();
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    auto* touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* t) {
        erase(t->getLocation(), t->getLocation());
        return true;
    };
    touches->onTouchMoved = [this](Touch* t) { erase(t->getPreviousLocation(), t->getLocation()); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    Sprite* bg = Sprite::create("demo_bg.png");
    bg->setPosition(kDesignW / 2, kDesignH / 2);
    addChild(bg, 0);

    makeLabel(this, "Mandap engine demo", 56.0f, {kDesignW / 2, 920.0f});
    makeLabel(this, "tap the button, rub the patch", 30.0f, {kDesignW / 2, 850.0f});

    // The patch is painted once into a design-size canvas; a drag erases it.
    canvas_ = Canvas::create(static_cast<int>(kDesignW), static_cast<int>(kDesignH));
    canvas_->setPosition(kDesignW / 2, kDesignH / 2);
    addChild(canvas_, 1);
    Rect patch = patchRect();
    DrawNode* paint = DrawNode::create();
    const float stripe = 20.0f;
    // With the patch at y 250 to 450 this gives nine segments, at 270, 290 and so on to 430, each
    // from x 464 to 684.
    for (float y = patch.getMinY() + stripe; y <= patch.getMaxY() - stripe; y += stripe) {
        paint->drawSegment({patch.getMinX() + stripe, y}, {patch.getMaxX() - stripe, y}, stripe,
                           Color4F{0.91f, 0.2f, 0.5f, 1.0f});
    }
    canvas_->beginWithClear(0, 0, 0, 0);
    canvas_->draw(paint);
    canvas_->end();

    star_ = Sprite::create("demo_star.png");
    star_->setPosition(200.0f, 620.0f);
    star_->setScale(2.0f);
    star_->setColor(kStarTints[0]);
    addChild(star_, 2);
    star_->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));

    Button* button = Button::create("demo_button.png");
    button->setPosition(kDesignW / 2, 160.0f);
    button->addTouchEventListener([this](Button*, Button::TouchEventType type) {
        if (type == Button::TouchEventType::ENDED) onButton();
    });
    addChild(button, 3);
    makeLabel(button, "Tap", 40.0f, {100.0f, 40.0f});
    return true;
}

void DemoScene::onButton() {
    if (leaving_) return;
    audio().playEffect("demo_tap.mp3");
    // The stored count outlives the scene, while taps_ below counts only this visit and decides
    // when to leave.
    Store& s = store();
    s.setInt(kTapsKey, s.getInt(kTapsKey) + 1);
    s.flush();

    ++taps_;
    // taps_ is already raised, so taps one, two and three pick tints 1, 2 and 3; tint 0 is the one
    // set in init.
    star_->setColor(kStarTints[static_cast<size_t>(taps_) % std::size(kStarTints)]);
    star_->runAction(JumpBy::create(0.5f, Vec2::ZERO, 60.0f, 1));

    ParticleSystem* spark = ParticleSystem::create("demo_spark.plist");
    spark->setPosition(kDesignW / 2, 220.0f);
    spark->setAutoRemoveOnFinish(true);
    addChild(spark, 10);

    if (taps_ >= kTapsToLeave) leave();
}

void DemoScene::erase(const Vec2& from, const Vec2& to) {
    Rect patch = patchRect();
    if (!patch.containsPoint(from) && !patch.containsPoint(to)) return;
    Sprite* brush = Sprite::create("demo_brush.png");
    brush->setBlendFunc(BlendFunc::ERASE);
    brush->setScale(2.0f);
    // A 20-point drag gives ceil(20 / 6) = 4 steps, so five stamps 5 points apart, both ends
    // included. A touch that has just begun has length 0; the minimum of 1 keeps the division
    // below from being 0 / 0, and the same spot is stamped twice.
    int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kStampSpacing)));
    // begin, unlike the beginWithClear in init, keeps what the canvas holds, so earlier strokes
    // stay erased.
    canvas_->begin();
    for (int i = 0; i <= steps; ++i) {
        brush->setPosition(from + (to - from) * (static_cast<float>(i) / steps));
        canvas_->draw(brush);
    }
    canvas_->end();
}

void DemoScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    Director::instance().replaceScene(DemoSecondScene::createScene(), Transition::fade(1.0f));
}

Scene* DemoSecondScene::createScene() {
    return wrap(DemoSecondScene::create());
}

DemoSecondScene* DemoSecondScene::create() {
    return createAutoreleased<DemoSecondScene>();
}

bool DemoSecondScene::init() {
    if (!Layer::init()) return false;
    // Both listeners get a copy of this lambda, but each copy captures this and so shares the one
    // leaving_; a tap and the back key together start a single fade.
    auto back = [this] {
        if (leaving_) return;
        leaving_ = true;
        Director::instance().replaceScene(DemoScene::createScene(), Transition::fade(1.0f));
    };
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [back](int code) {
        if (code == kKeyBack) back();
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    auto* touches = TouchListener::create();
    touches->onTouchBegan = [](Touch*) { return true; };
    touches->onTouchEnded = [back](Touch*) { back(); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    Sprite* bg = Sprite::create("demo_bg.png");
    bg->setPosition(kDesignW / 2, kDesignH / 2);
    bg->setColor(Color3B{255, 214, 170});
    addChild(bg, 0);
    makeLabel(this, "Second scene", 64.0f, {kDesignW / 2, 600.0f});
    makeLabel(this, "tap to go back", 34.0f, {kDesignW / 2, 500.0f});
    Sprite* star = Sprite::create("demo_star.png");
    star->setPosition(kDesignW / 2, 360.0f);
    star->setScale(1.5f);
    star->setColor(kStarTints[1]);
    addChild(star, 1);
    // The star starts at scale 1.5 and each round goes to 2.0 and back to 1.5, so the 1.2-second
    // pulse repeats without a jump.
    star->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.6f, 2.0f), ScaleTo::create(0.6f, 1.5f))));
    return true;
}
