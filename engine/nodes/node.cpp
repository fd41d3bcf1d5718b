/*
 * Implements the scene tree: nodes retain their children, pass enter, exit and cleanup down to
 * them, and turn transforms into parent or world space. Children are sorted lazily, so a change of
 * z or a new child only marks the list dirty and getChildren() does the work. Callbacks may change
 * the tree while it is being walked, so the walks go over retained copies. Timers are forwarded to
 * the Director's scheduler, while actions are held here and the node registers itself with the
 * action manager. The last part prints a tree as text and finds a node by what it shows.
 */
#include "engine/nodes/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/actions/action.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/runtime/director.h"

namespace engine {

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::~Node() {
    Director& d = Director::instance();
    // The dispatcher, scheduler and action manager refer to the node by address, so these entries
    // go before the object does.
    d.getEventDispatcher().removeEventListenersForNode(this);
    d.getScheduler().unscheduleAllForTarget(this);
    if (inActionRegistry_) d.getActionManager().remove(this);
    for (Action* a : actions_) {
        a->cancel();
        a->stop();
        a->release();
    }
    for (Node* child : children_) {
        // A child that something else still holds survives this node, so its parent link is
        // cleared first to keep it from pointing at freed memory.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // The order belongs to the parent's list, so the parent is marked. arrival_ stays as it was,
    // so a node that returns to its old z also returns to its old place among equals.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ, int tag) {
    addChild(child, localZ);
    // The parent check keeps the tag of a child that was refused because it belongs to another
    // node.
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    addChild(child, localZ);
    if (child && child->parent_ == this) child->name_ = name;
}

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        log("addChild: no child given");
        return;
    }
    // The self test is separate because a root has no parent that would get it refused.
    if (child->parent_ || child == this) {
        log("addChild: the node already has a parent");
        return;
    }
    insertChild(child, localZ);
    // Under a running parent the child enters at once; otherwise it waits until this node's own
    // onEnter() reaches it.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZ) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    // The counter is shared by all nodes and only rises here, so a node that is removed and added
    // again goes behind its equals.
    child->arrival_ = ++context().nodeArrivals;
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers break ties. Children with z 0, 0, -1 and arrivals 1, 2, 3 come out as
    // arrivals 3, 1, 2.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive through its exit callbacks even if nothing else
    // holds it.
    child->retain();
    // Exit and cleanup run while the child is still linked, so its callbacks can still reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may have rearranged the children; look again.
    it = std::find(children_.begin(), children_.end(), child);
    // If a callback has already detached the child, the parent's hold is gone too, and only the
    // local retain below is left to drop. Otherwise both are released, and a child held by nobody
    // else is destroyed at the last line.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    while (!children_.empty()) removeChild(children_.back(), cleanupChildren);
}

void Node::removeFromParent(bool cleanupThis) {
    if (parent_) parent_->removeChild(this, cleanupThis);
}

Node* Node::getChildByTag(int tag) const {
    // Goes in draw order, so among children sharing a tag the one drawn first is returned.
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Affine Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    // The rightmost factor applies first: move the anchor to the origin, scale, rotate, then move
    // to the parent. With size 100x50, anchor (0.5, 0.5), position (200, 100) and scale 2, the
    // corner (0, 0) goes to (-50, -25), (-100, -50) and then (100, 50). With ignoreAnchor_ the
    // origin is (250, 125) and the corner lands on (150, 75).
    Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
    return Affine::translation(origin.x, origin.y) * Affine::rotationClockwise(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-anchor.x, -anchor.y);
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

void Node::onEnter() {
    // Set before the walk, so a child added during it enters through addChild(). The running_ test
    // below then keeps a node from entering twice.
    running_ = true;
    // A child's onEnter may add or remove siblings: walk a retained copy.
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
    // Cleared last, so children still see a running parent while they exit.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> copy = children_;
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        c->cleanup();
        c->release();
    }
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->retain();
    // The action is already listed and retained when it starts, so code run by its start can find
    // it or stop it.
    actions_.push_back(action);
    action->startWithTarget(this);
    // The flag keeps the node registered once, however many actions it runs.
    if (!inActionRegistry_) {
        inActionRegistry_ = true;
        Director::instance().getActionManager().add(this);
    }
    return action;
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    // Taken off the list before it is stopped, so a nested call for the same action finds nothing
    // and cannot release it twice.
    actions_.erase(it);
    action->cancel();
    action->stop();
    action->release();
}

void Node::stopAllActions() {
    std::vector<Action*> old;
    // The list is emptied first, so an action started while the old ones stop lands in the new
    // list and keeps running.
    old.swap(actions_);
    for (Action* a : old) {
        a->cancel();
        a->stop();
        a->release();
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (Action* a : actions_)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc func, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().getScheduler().schedule(this, std::move(func), interval, repeat, delay,
                                                 key);
}

void Node::schedule(SchedulerFunc func, float interval, const std::string& key) {
    schedule(std::move(func), interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(SchedulerFunc func, float delay, const std::string& key) {
    // A repeat of 0 means one call in all, made after the delay.
    schedule(std::move(func), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

std::string Node::getKind() const {
    // typeid on the object gives its dynamic class, so subclasses are named without overriding
    // this.
    return demangledClassName(typeid(*this));
}

std::string demangledClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && name) ? name.get() : type.name();
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace {

void dumpNode(const Node* n, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += n->getKind();
    std::string desc = n->getDescription();
    if (!desc.empty()) out += " " + desc;
    const Vec2& p = n->getPosition();
    out += " pos=(" + numberText(p.x) + ", " + numberText(p.y) + ")";
    out += " scale=(" + numberText(n->getScaleX()) + ", " + numberText(n->getScaleY()) + ")";
    out += " rot=" + numberText(n->getRotation());
    // to_string promotes the 8-bit opacity to int, so it prints as a number and not as a
    // character.
    out += " opacity=" + std::to_string(n->getOpacity());
    out += std::string(" visible=") + (n->isVisible() ? "true" : "false");
    out += " z=" + std::to_string(n->getLocalZOrder());
    out += " tag=" + std::to_string(n->getTag());
    out += " actions=" + std::to_string(n->getNumberOfRunningActions());
    Rect box = worldBoundingBox(n);
    out += " box=(" + numberText(box.getMidX()) + ", " + numberText(box.getMidY()) + ", " +
           numberText(box.size.width) + ", " + numberText(box.size.height) + ")";
    out += " gz=" + numberText(n->getGlobalZOrder());
    const Color3B& tint = n->getColor();
    out += " color=" + std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
           std::to_string(tint.b);
    std::string state = n->getDumpState();
    if (!state.empty()) out += " " + state;
    out += "\n";
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}

}  // namespace

Rect worldBoundingBox(const Node* node) {
    return node->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node->getContentSize()));
}

namespace {

bool shows(const Node* n, const std::string& name) {
    std::string desc = n->getDescription();
    if (desc == name) return true;
    // The length test comes first, so front() and back() never see an empty string. For the name
    // Play, the label description "Play" with its quotes has 4 + 2 characters and matches from
    // index 1.
    return desc.size() == name.size() + 2 && desc.front() == '"' && desc.back() == '"' &&
           desc.compare(1, name.size(), name) == 0;
}

}  // namespace

const Node* findShownNode(const Node* root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    // Drawn: the children below it (z < 0), the node, the others; searched
    // the other way round.
    const std::vector<Node*>& children = root->getChildren();
    size_t i = children.size();
    // Children are sorted by z, so the negative ones form a prefix and i stops at its end. With z
    // values -1, 0, 2 the search visits 2, 0, the root, then -1.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) {
        if (const Node* found = findShownNode(children[i - 1], name)) return found;
    }
    if (shows(root, name)) return root;
    for (; i > 0; --i) {
        if (const Node* found = findShownNode(children[i - 1], name)) return found;
    }
    return nullptr;
}

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace engine
