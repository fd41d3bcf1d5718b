#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation),
// appearance (opacity, tint, visibility), ordering (local and global z), and the
// children it owns. Actions and scheduled calls bound to a node run only while it
// is part of the running scene.

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
struct DrawItem;

// How a draw list takes a node: as itself; as itself clipping its subtree to
// its content rect (a scroll view); or as the scenes it holds, drawn in its
// place (a scene change met inside a tree).
enum class DrawRole { NODE, CLIP, SCENES };

// Timer callbacks get the time since their last call (or since scheduling).
using SchedulerFunc = std::function<void(float dt)>;
inline constexpr unsigned kRepeatForever = 0xffffffffu - 1;
inline constexpr int kInvalidTag = -1;

class Node : public Ref {
  public:
    static Node* create();
    ~Node() override;

    // ---- transform -------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // In fractions of the content size; (0.5, 0.5) for sprites and labels.
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    // When set, the position names the lower-left corner while scale and
    // rotation still pivot on the anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale; use getScaleX/Y where they differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // ---- appearance ------------------------------------------------------
    // Opacity and tint are this node's own; the renderer decides how they
    // combine with the parent's.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // ---- identity and order ----------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Siblings draw in local z order; equal z keeps the order they were added.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Across the whole scene: a higher global z draws above (and gets touches
    // before) everything of a lower one, whatever the tree says.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }

    // ---- tree ------------------------------------------------------------
    // The parent retains the child. A child that already has a parent is
    // refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    // Removing stops the child's actions and scheduled calls (cleanup) unless
    // cleanup is false (the caller means to add it elsewhere).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order (local z, then insertion).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }

    // ---- geometry --------------------------------------------------------
    // Node space -> parent space.
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // The content rect (0, 0, w, h) in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;

    // ---- lifecycle -------------------------------------------------------
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Entering and leaving the running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops everything bound to this node and its subtree.
    virtual void cleanup();

    // ---- actions ---------------------------------------------------------
    // Runs while the node is running; waits (without aging) while it is not.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions not yet finished, waiting ones included.
    size_t getNumberOfRunningActions() const;

    // ---- scheduler -------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Calls func every interval seconds (0: every frame) after delay, repeat + 1
    // times in all (kRepeatForever: without end). Scheduling a key again
    // replaces the earlier timer.
    void schedule(SchedulerFunc func, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(SchedulerFunc func, float interval, const std::string& key);
    void schedule(SchedulerFunc func, const std::string& key) { schedule(func, 0.0f, key); }
    void scheduleOnce(SchedulerFunc func, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- description -----------------------------------------------------
    // The short kind for `dump tree`: the class name without namespace, so a
    // game layer shows as its own class.
    virtual std::string getKind() const;
    // What distinguishes it: a picture file, a quoted label text; empty if none.
    virtual std::string getDescription() const { return {}; }
    // State appended at the end of its `dump tree` line as one key=value field
    // without spaces (a line node's "segments=[...]"); empty if none.
    virtual std::string getDumpState() const { return {}; }

    // ---- drawing ---------------------------------------------------------
    // What this node itself shows, filled into its item of a draw list (whose
    // place, opacity and clip are set); a node that shows nothing itself
    // leaves it as it is.
    virtual void describeDrawing(DrawItem& /*item*/) const {}
    virtual DrawRole drawRole() const { return DrawRole::NODE; }

  protected:
    Node();
    virtual bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    void insertChild(Node* child, int localZ);
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0.0f;
    unsigned long long arrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;

    std::vector<Action*> actions_;
    bool inActionRegistry_ = false;
    friend class ActionManager;
};

// The whole subtree as `dump tree` prints it: one node a line, two spaces of
// indent per depth, kind, description, position, scale x y, rotation, opacity,
// visible, local z, tag, running action count, the on-screen box (centre x y,
// width, height in world points), global z, tint R,G,B and, last, the node's
// dump state when it has one.
std::string dumpTree(const Node* root);

// The content rect through every transform up to the root, as the upright box
// around it in world points.
Rect worldBoundingBox(const Node* node);

// The topmost node under root, itself included (the first met going through
// the drawing order from the last drawn back), that is visible with all its
// parents and shows `name`: its description is the name, or a label's quoted
// text is. nullptr when none does.
const Node* findShownNode(const Node* root, const std::string& name);

// "engine::Sprite" -> "Sprite", "MyLayer" -> "MyLayer".
std::string demangledClassName(const std::type_info& type);

}  // namespace engine
