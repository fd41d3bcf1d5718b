/*
 * Decides which listeners hear a touch or a key, and in what order. Each touch start and each key
 * ranks the listeners afresh from the draw order of the running scene, topmost first. Only one
 * touch is followed at a time: the listeners that claim it at its start go into claimers_, and its
 * moves and its end go to them alone. Callbacks may remove listeners, stop nodes or switch input
 * off, so the loops walk retained copies and check each listener again just before calling it. A
 * registered listener is held once by listeners_ and once more while it has a claim.
 */
#include "engine/runtime/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/nodes/node.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"
#include "engine/runtime/transition.h"

namespace engine {
namespace {

// A node's place in the vector is its draw order among nodes with the same globalZ.
struct Drawn {
    const Node* node;
    float globalZ;
};

// The order the renderer draws: children below zero, the node, the rest.
void collect(const Node* n, std::vector<Drawn>& out) {
    // The transition itself gets no rank, so a listener attached to it is not called. The incoming
    // scene is collected last and so lies above the outgoing one where globalZ is equal.
    if (auto* t = dynamic_cast<const TransitionScene*>(n)) {
        if (t->getOutScene()) collect(t->getOutScene(), out);
        if (t->getInScene()) collect(t->getInScene(), out);
        return;
    }
    const auto& children = n->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local Z: with -1, 0 and 2, the first comes before the
    // node and the other two after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back({n, n->getGlobalZOrder()});
    for (; i < children.size(); ++i) collect(children[i], out);
}

// Node -> rank, 0 on top.
std::unordered_map<const Node*, size_t> topFirstRanks() {
    std::vector<Drawn> drawn;
    if (Scene* s = Director::instance().getRunningScene()) collect(s, drawn);
    // The sort must be stable, or nodes with equal globalZ would lose their tree order.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.globalZ < b.globalZ; });
    std::unordered_map<const Node*, size_t> ranks;
    ranks.reserve(drawn.size());
    // Of three drawn nodes the last gets 3 - 1 - 2 = 0, the top, and the first gets 2.
    for (size_t i = 0; i < drawn.size(); ++i) ranks[drawn[i].node] = drawn.size() - 1 - i;
    return ranks;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// A listener that is already registered stays with its first node. The listener is retained, but
// no reference to the node is taken here.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    listener->retain();
    listener->node_ = node;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // Removal in the middle of a touch gives up the claim and its reference too, so the listener
    // hears nothing more of that touch.
    auto c = std::find(claimers_.begin(), claimers_.end(), listener);
    if (c != claimers_.end()) {
        claimers_.erase(c);
        listener->release();
    }
    // Has to come before the release, which may destroy the listener.
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    // Gathered first, because removeEventListener erases from listeners_ and would break a loop
    // over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    for (TouchListener* c : claimers_) c->release();
    claimers_.clear();
    // A callback loop still on the stack holds its own reference to the Touch; the next touchBegan
    // makes a new one.
    if (touch_) touch_->release();
    touch_ = nullptr;
    touchDown_ = false;
}

void EventDispatcher::setEnabled(bool e) {
    enabled_ = e;
    // A touch in progress is dropped without an ended or cancelled call. Switching input on again
    // does not bring it back: its later moves and end are ignored until a new touch begins.
    if (!e && touchDown_) {
        for (TouchListener* c : claimers_) c->release();
        claimers_.clear();
        touchDown_ = false;
    }
}

std::vector<EventListener*> EventDispatcher::orderedListeners(bool touch) const {
    auto ranks = topFirstRanks();
    struct Entry {
        EventListener* l;
        size_t rank;
    };
    std::vector<Entry> entries;
    for (EventListener* l : listeners_) {
        bool isTouch = dynamic_cast<TouchListener*>(l) != nullptr;
        // Whatever is not a TouchListener counts as a key listener, and the static casts in
        // touchBegan and keyReleased rely on this split.
        if (isTouch != touch) continue;
        auto r = ranks.find(l->node_);
        // Nodes outside the running scene have no rank, so their listeners are left out, as are
        // those of nodes that are not running.
        if (r == ranks.end() || !l->node_->isRunning()) continue;
        entries.push_back({l, r->second});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        // Listeners on the same node share a rank, and the one added first is called first.
        return a.l->order_ < b.l->order_;
    });
    std::vector<EventListener*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.l);
    return out;
}

namespace {

bool live(const EventListener* l) {
    // Registration is tested first because removal clears the node that the last test reads.
    return l->isRegistered() && l->isEnabled() && l->getNode()->isRunning();
}

}  // namespace

void EventDispatcher::touchBegan(const Vec2& p) {
    if (!enabled_ || touchDown_) return;
    if (!touch_) touch_ = new Touch();
    touch_->begin(p);
    // Set before any callback, so a second touchBegan, from another finger or from inside a
    // callback, is ignored until this touch ends.
    touchDown_ = true;
    std::vector<EventListener*> order = orderedListeners(true);
    for (EventListener* l : order) l->retain();
    Touch* touch = touch_;
    touch->retain();
    for (EventListener* l : order) {
        // The switch may go off, or the touch end, inside a callback.
        if (!enabled_ || !touchDown_) break;
        auto* tl = static_cast<TouchListener*>(l);
        if (!live(tl) || !tl->onTouchBegan) continue;
        Node* node = tl->getNode();
        // The callback may remove its own node from the scene; this keeps the node alive until the
        // call returns.
        node->retain();
        bool claimed = tl->onTouchBegan(touch);
        node->release();
        // A claim does not count if the callback removed its listener or ended the touch, so
        // claimers_ takes in only registered listeners.
        if (!claimed || !tl->isRegistered() || !touchDown_) continue;
        tl->retain();
        claimers_.push_back(tl);
        // Only a listener that claimed the touch can swallow it; one that declines lets it through
        // to those below.
        if (tl->isSwallowTouches()) break;
    }
    touch->release();
    for (EventListener* l : order) l->release();
}

void EventDispatcher::touchMoved(const Vec2& p) {
    if (!enabled_ || !touchDown_) return;
    touch_->moveTo(p);
    std::vector<TouchListener*> claimers = claimers_;
    for (TouchListener* l : claimers) l->retain();
    Touch* touch = touch_;
    touch->retain();
    for (TouchListener* l : claimers) {
        if (!enabled_ || !touchDown_) break;
        if (!live(l) || !l->onTouchMoved) continue;
        // An earlier callback in this loop may have cost this listener its claim, though it is
        // still in the copy.
        if (std::find(claimers_.begin(), claimers_.end(), l) == claimers_.end()) continue;
        Node* node = l->getNode();
        node->retain();
        l->onTouchMoved(touch);
        node->release();
    }
    touch->release();
    for (TouchListener* l : claimers) l->release();
}

void EventDispatcher::touchEnded(const Vec2& p) {
    finishTouch(p, false);
}

void EventDispatcher::touchCancelled(const Vec2& p) {
    finishTouch(p, true);
}

void EventDispatcher::finishTouch(const Vec2& p, bool cancelled) {
    if (!enabled_ || !touchDown_) return;
    touch_->moveTo(p);
    // The touch is over before anyone hears of it, so a callback that starts a
    // new touch, or switches input off, finds a clean state.
    std::vector<TouchListener*> claimers;
    // The claims' references move along with the list, so no extra retain is needed and the
    // release at the end drops them.
    claimers.swap(claimers_);
    touchDown_ = false;
    Touch* touch = touch_;
    touch->retain();
    for (TouchListener* l : claimers) {
        auto& cb = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        // The input switch is not checked again here: once the end is let in, one claimer
        // switching input off does not keep it from the others.
        if (live(l) && cb) {
            Node* node = l->getNode();
            node->retain();
            cb(touch);
            node->release();
        }
    }
    touch->release();
    for (TouchListener* l : claimers) l->release();
}

void EventDispatcher::keyReleased(int code) {
    if (!enabled_) return;
    std::vector<EventListener*> order = orderedListeners(false);
    for (EventListener* l : order) l->retain();
    // A key that was let in reaches every listener, even if one of them switches
    // input off: a popup's back key does only that, and the game under it
    // still has to hear the key to leave.
    for (EventListener* l : order) {
        auto* kl = static_cast<KeyListener*>(l);
        // An earlier callback for the same key may have removed or disabled this listener or
        // stopped its node; it is then passed over.
        if (!live(kl) || !kl->onKeyReleased) continue;
        Node* node = kl->getNode();
        node->retain();
        kl->onKeyReleased(code);
        node->release();
    }
    for (EventListener* l : order) l->release();
}

}  // namespace engine
