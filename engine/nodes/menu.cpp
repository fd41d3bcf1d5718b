/*
 * Turns one touch into the pressing and release of menu items. The four listener callbacks share
 * active_, the item now shown as selected: began picks it through itemAt, moved switches it as the
 * finger slides, ended clears it and activates the item, and cancelled just clears it. active_
 * holds no reference, so the later callbacks first check that the item is still a child. The image
 * item shows its state by swapping two child sprites.
 */
#include "engine/nodes/menu.h"

#include <algorithm>

#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace engine {
namespace {

// Hiding a parent leaves this node's own flag true, so the chain up to the root has to be checked.
bool visibleInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The callback may remove the menu; keep the item until it returns.
        retain();
        // Call a copy: the callback may replace callback_ through setCallback, which would destroy
        // the function while it runs.
        MenuCallback cb = callback_;
        cb(this);
        release();
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalPicture,
                                     const std::string& selectedPicture, MenuCallback callback) {
    return createAutoreleased<MenuItemImage>(normalPicture, selectedPicture, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalPicture, const std::string& selectedPicture,
                         MenuCallback callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCallback(std::move(callback));
    normal_ = Sprite::create(normalPicture);
    selectedImage_ = Sprite::create(selectedPicture.empty() ? normalPicture : selectedPicture);
    setContentSize(normal_->getContentSize());
    for (Sprite* s : {normal_, selectedImage_}) {
        // Both sprites are centred on the normal picture's size, so a selected picture of another
        // size leaves the touch box unchanged.
        s->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(s);
    }
    selectedImage_->setVisible(false);
    return true;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

std::string MenuItemImage::getDescription() const {
    return normal_ ? normal_->getPictureFile() : "";
}

bool Menu::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().visibleSize());
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        if (!enabled_ || !visibleInTree(this)) return false;
        active_ = itemAt(t->getLocation());
        if (!active_) return false;
        active_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        forgetRemovedItem();
        MenuItem* now = itemAt(t->getLocation());
        // now is null when the finger is off the items, so sliding off deselects and sliding onto
        // another item selects that one.
        if (now == active_) return;
        if (active_) active_->unselected();
        active_ = now;
        if (active_) active_->selected();
    };
    listener_->onTouchEnded = [this](Touch*) {
        forgetRemovedItem();
        MenuItem* item = active_;
        // Clear active_ before activate(), whose callback may remove items or the menu itself; no
        // member is used after that call.
        active_ = nullptr;
        if (!item) return;
        item->unselected();
        item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*) {
        forgetRemovedItem();
        if (active_) active_->unselected();
        active_ = nullptr;
    };
    return true;
}

Menu::~Menu() {
    if (listener_) listener_->release();
}

void Menu::onEnter() {
    Node::onEnter();
    // The node can enter again with its listener still registered, and it must not be added twice.
    if (!listener_->isRegistered())
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                         this);
}

void Menu::forgetRemovedItem() {
    // An item removed while pressed may be gone: compare pointers only.
    const auto& children = getChildren();
    if (active_ && std::find(children.begin(), children.end(), active_) == children.end())
        active_ = nullptr;
}

MenuItem* Menu::itemAt(const Vec2& world) const {
    // A menu in a popup at scale 0 has no items on screen.
    if (!getNodeToWorldTransform().isInvertible()) return nullptr;
    // Item bounding boxes are in the menu's space, so the world point is brought there once for
    // the comparisons.
    Vec2 local = convertToNodeSpace(world);
    const auto& children = getChildren();
    // getChildren gives draw order; going backwards lets the item drawn on top win where two
    // overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->isVisible() &&
            item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

}  // namespace engine
