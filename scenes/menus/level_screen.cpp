// The activity chooser.
#include "scenes/menus/level_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/keys.h"
#include "app/parental_gate.h"
#include "engine/actions/actions.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/menus/activity_dispatcher.h"
#include "scenes/menus/main_screen.h"
#include "scenes/menus/minigame_corner.h"

namespace {

// The tags HomeOrMininGame() tells its two buttons apart by.
constexpr int kMiniGameTag = 1;
constexpr int kHomeTag = 2;

// Only a finished tap on a fully shown button acts.
bool isTap(const engine::Button* sender, engine::Button::TouchEventType type) {
    return type == engine::Button::TouchEventType::ENDED && sender->getOpacity() == 255;
}

}  // namespace

bool Level_Screen::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener();
    // Must be set before the strip is built, since card positions, the strip's width and the
    // paging all multiply by it.
    step_ = visibleSize.width > visibleSize.height ? level_screen::kWidePageStep
                                                   : level_screen::kPageStep;

    bg = createSprite(this, "Lv_bg.png", center, 0, 1, 1);
    addFixedButtons();
    addStrip();
    addArrows();
    placeStrip();
    // Turns the 120 x 150 picture into a 120 x 120 button.
    home_->setScale(1.0f, 0.8f);
    scheduleUpdate();
    // Sets the locks and arrows at once, so the first frame does not show all seven locks and both
    // arrows.
    update(0);
    return true;
}

void Level_Screen::addFixedButtons() {
    auto callback = [this](engine::Button* b, engine::Button::TouchEventType t) {
        HomeOrMininGame(b, t);
    };
    miniGame_ = engine::Button::create("MiniGameBtn.png");
    miniGame_->setPosition(699, 958);
    miniGame_->setTag(kMiniGameTag);
    miniGame_->addTouchEventListener(callback);
    addChild(miniGame_, 20);
    const engine::Size size = miniGame_->getContentSize();
    engine::Sprite* circle =
        createSprite(miniGame_, "playarea_circle_3.png",
                     engine::Vec2(size.width / 2, size.height / 2), 0, 0.3f, 0.3f);
    decorate(circle, engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));

    home_ = engine::Button::create("Lv_home.png");
    home_->setPosition(90, 958);
    home_->setTag(kHomeTag);
    home_->addTouchEventListener(callback);
    addChild(home_, 20);
}

void Level_Screen::addStrip() {
    scroll_ = engine::ScrollView::create();
    scroll_->setPosition(0, 0);
    scroll_->setViewSize(visibleSize);
    // Seven pages: 5376 wide with a 768 step, 7168 with 1024.
    scroll_->setInnerContainerSize(
        engine::Size(step_ * level_screen::kActivities, visibleSize.height));
    scroll_->setBounceEnabled(true);
    // Below the fixed buttons and arrows at 20, so cards slide underneath them.
    addChild(scroll_, 15);

    auto callback = [this](engine::Button* b, engine::Button::TouchEventType t) {
        TouchEvent(b, t);
    };
    for (int n = 1; n <= level_screen::kActivities; ++n) {
        engine::Button* button =
            engine::Button::create("LV_Choise_Level_" + std::to_string(n) + ".png");
        // Card n is centred on the screen when the strip is at offset -step_ * (n - 1); in
        // portrait card 4 sits 2304 to the right of card 1.
        button->setPosition(center.x + step_ * static_cast<float>(n - 1), center.y);
        button->setTag(n);
        button->addTouchEventListener(callback);
        scroll_->addScrollChild(button);

        engine::Button* lock = engine::Button::create("VideoAdBtn.png");
        const engine::Size size = button->getContentSize();
        lock->setPosition(size.width / 2, size.height / 2);
        // The lock carries its card's tag and callback, so TouchEvent() treats a tap on either
        // alike. As a child of the card it scrolls along with it.
        lock->setTag(n);
        lock->addTouchEventListener(callback);
        button->addChild(lock);
        // The arrays count from 0 and the tags from 1, hence n - 1 wherever a lock or card is
        // looked up.
        activities_[n - 1] = button;
        locks_[n - 1] = lock;
    }
}

void Level_Screen::addArrows() {
    auto callback = [this](engine::Button* b, engine::Button::TouchEventType t) {
        PageArrow(b, t);
    };
    previous_ = engine::Button::create("Lv_prev.png");
    next_ = engine::Button::create("Lv_next.png");
    for (engine::Button* arrow : {previous_, next_}) {
        // The side is also the tag, which PageArrow() adds to the page number as its step.
        const int side = arrow == previous_ ? -1 : 1;
        arrow->setPosition(center.x + static_cast<float>(side) * level_screen::kArrowDX, center.y);
        arrow->setTag(side);
        arrow->addTouchEventListener(callback);
        addChild(arrow, 20);
    }
}

void Level_Screen::placeStrip() {
    scroll_->setPaging(step_, level_screen::kGlideSeconds);
    // Where the strip comes to rest is where the chooser opens next time
    // (in portrait pages of 768, as the dispatcher writes it).
    scroll_->onSettled = [this](float) {
        ScrollMainten = engine::Vec2(level_screen::pageOffset(page()), 0.0f);
    };
    // Until this stored flag is set, the remembered page is passed over and the strip demonstrates
    // its scrolling instead.
    if (engine::store().getBool(keys::isScrollfirst)) {
        // ScrollMainten counts portrait pages of 768; sideways a page is wider.
        // An offset past either end would open on an empty page.
        const float page = ScrollMainten.x / level_screen::kPageStep;
        // For example, x = -1536 is two pages along; sideways that becomes -2048, and both open on
        // activity 3.
        scroll_->setContentOffset(
            engine::Vec2(level_screen::clampOffset(page * step_, step_), 0.0f));
        return;
    }
    // Saved before the show runs, so leaving the screen halfway through does not bring it back
    // next time.
    engine::store().setBool(keys::isScrollfirst, true);
    engine::store().flush();
    // The first visit shows that the strip scrolls: a jump to its far end and a
    // slow glide back.
    bg->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([this] { scroll_->scrollToRight(0.0f); }),
        engine::DelayTime::create(0.55f),
        engine::CallFunc::create([this] { scroll_->scrollToLeft(1.5f, true); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([] {})));
}

void Level_Screen::update(float) {
    for (int n = 1; n <= level_screen::kActivities; ++n)
        locks_[n - 1]->setVisible(engine::store().getInt(keys::LVVedio(n)) != 0);
    // An arrow shows while there is a card its way.
    const int target = targetPage();
    // Judged by the page being glided to, so an arrow goes as soon as the glide to the end card
    // begins.
    previous_->setVisible(target > 1);
    next_->setVisible(target < level_screen::kActivities);
}

void Level_Screen::PageArrow(engine::Button* sender, engine::Button::TouchEventType type) {
    if (!isTap(sender, type) || !sender->isVisible()) return;
    tap_Sound();
    // From the card it is gliding to, so that quick taps each count.
    const int to = std::clamp(targetPage() + sender->getTag(), 1, level_screen::kActivities);
    // The clamp above keeps the target on a card: from 6, two quick taps on the next arrow give 7
    // and 7 again.
    scroll_->scrollToOffset(level_screen::pageOffset(to, step_), level_screen::kGlideSeconds);
    // Refreshes the arrows for the new target now instead of on the next frame.
    update(0);
}

void Level_Screen::TouchEvent(engine::Button* sender, engine::Button::TouchEventType type) {
    if (!isTap(sender, type)) return;
    const int n = sender->getTag();
    // n indexes locks_ below, so a tag outside 1..7 must stop here.
    if (n < 1 || n > level_screen::kActivities) return;
    tap_Sound();
    WhichLevel = n;
    TapEffect(sender);
    // Reads the lock as update() last showed it, so what the player sees decides whether the
    // activity opens.
    if (locks_[n - 1]->isVisible()) {
        // WhichLevel stays n, so the host's VideoDone() unlocks this activity.
        ParentalGate::guard(GateReason::Video, this, [] { CommonClass::VideoAd(); });
        return;
    }
    // Uses the default 768 step even when held sideways, because ScrollMainten is kept in portrait
    // pages.
    ScrollMainten = engine::Vec2(level_screen::pageOffset(n), 0.0f);
    engine::Director::instance().replaceScene(createActivityScene(n),
                                              engine::Transition::fade(1.0f));
}

void Level_Screen::HomeOrMininGame(engine::Button* sender, engine::Button::TouchEventType type) {
    if (!isTap(sender, type)) return;
    tap_Sound();
    if (sender->getTag() == kMiniGameTag) {
        engine::Director::instance().replaceScene(Main_Screen1::createScene(),
                                                  engine::Transition::fade(1.0f));
    } else if (sender->getTag() == kHomeTag) {
        engine::Director::instance().replaceScene(Main_Screen::createScene(),
                                                  engine::Transition::fade(1.0f));
    }
}

void Level_Screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    // Input goes off first, so no card or button can start another scene change during the fade.
    TouchOff();
    engine::audio().stopAllEffects();
    engine::Director::instance().replaceScene(Main_Screen::createScene(),
                                              engine::Transition::fade(1.0f));
}

int Level_Screen::page() const {
    // The offset is negative to the right, so it is negated, rounded to the nearest page and
    // counted from 1. At -1100 with a 768 step, 1.43 rounds to 1, which is page 2. A strip pulled
    // past its start can give 0.
    return static_cast<int>(std::lround(-scroll_->getContentOffset().x / step_)) + 1;
}

int Level_Screen::targetPage() const {
    // The same sum on the offset where a glide will end, so it runs ahead of page() while the
    // strip moves.
    return static_cast<int>(std::lround(-scroll_->targetOffsetX() / step_)) + 1;
}

void Level_Screen::describeState(SceneState& state) const {
    state.add("page", page());
    int locked = 0;
    // Counts the locks showing, which follow the stored flags as of the last update().
    for (const engine::Button* lock : locks_) locked += lock->isVisible() ? 1 : 0;
    state.add("locks", locked);
}
