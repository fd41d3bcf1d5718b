// The more-games badge over the title screen.
#include "scenes/menus/more_game_badge.h"

#include "app/app_settings.h"
#include "app/effects.h"
#include "app/parental_gate.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "engine/services/services.h"
#include "scenes/menus/main_screen_layout.h"

bool moregame::init() {
    if (!ListenerSwitchLayer::init()) return false;
    addTouchListener({.withCancelled = false, .swallow = false});

    badge_ = createSprite(this, "moreGame_btn.png", main_screen::kBadge, 0, 1, 1);
    const engine::Size size = badge_->getContentSize();
    // Behind the badge: the rays, then the icon, which shows through its window.
    rays_ = engine::Sprite::create("moreGame_btnRays.png");
    badge_->addChild(rays_, -1);
    rays_->setPosition(size.width / 2, size.height / 2);
    showMotion();
    icon_ = engine::Sprite::create("icon10.png");
    badge_->addChild(icon_, -1);
    icon_->setPosition(main_screen::kBadgeIcon);
    return true;
}

void moregame::showMotion() {
    if (calmMotion()) {
        rays_->stopAllActions();
    } else if (rays_->getNumberOfRunningActions() == 0) {
        rays_->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(main_screen::kRaysTurnSeconds, -360.0f)));
    }
}

bool moregame::onTouchBegan(engine::Touch*) {
    // The icon lives in the badge's space, so the touch is taken there too.
    const engine::Vec2 inBadge = badge_->convertToNodeSpace(convertToWorldSpace(location));
    if (icon_->getBoundingBox().containsPoint(inBadge)) {
        TapButton();
        ParentalGate::guard(GateReason::Badge, this,
                            [] { engine::platform().openUrl(app_settings::kStoreAddress); });
    }
    return true;
}
