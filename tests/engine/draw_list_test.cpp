// The draw list is all the renderer sees of a scene: each item must carry what
// its node shows, in the order the tree is drawn, and a scene change must plan
// the lists and effect its frames are drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/canvas.h"
#include "engine/nodes/draw_list_collect.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scroll_view.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using DrawListTest = EngineTest;

// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation; the closing slash lets a test append a bare file name.
const std::string kFixtures = MANDAP_TEST_FIXTURES "/engine/";

// Starts the walk with full opacity 1, so an item's opacity comes from the nodes alone. The root's
// own transform is handed in, so a root that is moved or scaled still shows it in its items.
DrawList collected(const Node& root) {
    DrawList list;
    collectDrawList(root, root.getNodeToParentTransform(), Affine(), 1.0f, list);
    return list;
}

// Builds one running scene from several kinds of node and checks its list twice: order, kind, name
// and clip in a loop, then the fields particular to a kind by fixed index.
TEST_F(DrawListTest, ItemsCarryWhatEachNodeShowsInDrawingOrder) {
    addTestPicture("draw_list_a.png", 10, 20);
    Layer* layer = runLayer();
    Sprite* below = Sprite::create("draw_list_a.png");
    below->setColor({10, 20, 30});
    below->setBlendFunc(BlendFunc::ADDITIVE);
    layer->addChild(below, -1);
    Label* label = Label::createWithTTF("hi", "fonts/missing.ttf", 20);
    label->setColor({1, 2, 3});
    // 51 out of 255 is 0.2, the float the item is expected to carry.
    label->setOpacity(51);
    layer->addChild(label);
    DrawNode* lines = DrawNode::create();
    lines->drawSegment({0, 0}, {5, 5}, 2, {1, 0, 0, 1});
    lines->setName("lines");
    layer->addChild(lines);
    Canvas* canvas = Canvas::create(32, 16);
    layer->addChild(canvas);
    ScrollView* scroll = ScrollView::create();
    scroll->setViewSize({100, 50});
    Sprite* scrolled = Sprite::create("draw_list_a.png");
    scroll->addScrollChild(scrolled);
    layer->addChild(scroll);
    // Has no row in the expected table: an invisible node yields no item, so the size check fails
    // if one slips in.
    Sprite* hidden = Sprite::create("draw_list_a.png");
    hidden->setVisible(false);
    layer->addChild(hidden);
    Sprite* onTop = Sprite::create("draw_list_a.png");
    onTop->setGlobalZOrder(5);
    layer->addChild(onTop, -5);  // drawn first by the tree, last by global z

    const Scene& scene = *Director::instance().getRunningScene();
    DrawList list = collected(scene);
    struct Expected {
        const Node* node;
        DrawKind kind;
        std::string name;
    };
    // The sprite at local z -1 comes before its own parent, the children at z 0 follow the layer
    // in insertion order, and global z 5 outweighs local z -5. A name set on a node replaces the
    // text made from its kind.
    const Expected expected[] = {
        {below, DrawKind::SPRITE, "Sprite draw_list_a.png"},
        {layer, DrawKind::NOTHING, "Layer"},
        {label, DrawKind::LABEL, "Label \"hi\""},
        {lines, DrawKind::SEGMENTS, "lines"},
        {canvas, DrawKind::CANVAS, "Canvas"},
        {scroll, DrawKind::NOTHING, "ScrollView"},
        {scroll->getInnerContainer(), DrawKind::NOTHING, "Node"},
        {scrolled, DrawKind::SPRITE, "Sprite draw_list_a.png"},
        {onTop, DrawKind::SPRITE, "Sprite draw_list_a.png"},
    };
    // Nine rows and the scene make ten items; stopping here on a mismatch keeps the indexing below
    // in range.
    ASSERT_EQ(list.items.size(), std::size(expected) + 1);  // the scene first
    EXPECT_EQ(list.items[0].name.id, &scene);
    EXPECT_EQ(list.root.id, &scene);
    EXPECT_FALSE(list.rootAlone);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DrawItem& item = list.items[i + 1];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(item.name.id, expected[i].node);
        EXPECT_EQ(item.kind, expected[i].kind);
        EXPECT_EQ(item.name.text(), expected[i].name);
        // A clip is an index into list.clips, or -1 for none. The inner container is recognised by
        // its parent and the sprite by itself, as it sits one level deeper; the scroll view's own
        // item is not clipped.
        const bool inside = expected[i].node == scrolled || expected[i].node->getParent() == scroll;
        EXPECT_EQ(item.clip, inside ? 0 : -1);
    }

    // Item 0 is the scene, so the table row at index n is item n + 1. Moving a row means changing
    // the fixed indices from here on.
    const DrawItem& sprite = list.items[1];
    EXPECT_EQ(*sprite.picture, below->getPicture());
    EXPECT_EQ(sprite.color, (Color3B{10, 20, 30}));
    EXPECT_EQ(sprite.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite.world.tx, below->getNodeToWorldTransform().tx);

    const DrawItem& text = list.items[3];
    EXPECT_EQ(text.text->text, "hi");
    EXPECT_EQ(text.text->font, "fonts/missing.ttf");
    EXPECT_EQ(text.text->size, 20.0f);
    EXPECT_EQ(text.color, (Color3B{1, 2, 3}));
    EXPECT_EQ(text.contentHeight, label->getContentSize().height);
    EXPECT_FLOAT_EQ(text.opacity, 0.2f);

    const DrawItem& segments = list.items[4];
    ASSERT_EQ(segments.segments.count, 1u);
    EXPECT_EQ(segments.segments.first[0].radius, 2.0f);

    const DrawItem& pixels = list.items[5];
    EXPECT_EQ(pixels.canvas, canvas->getBackend());
    EXPECT_EQ(pixels.contentHeight, 16.0f);

    // One scroll view gives one clip of its view size, and parent -1 says that clip lies inside no
    // other.
    ASSERT_EQ(list.clips.size(), 1u);
    EXPECT_EQ(list.clips[0].size.width, 100.0f);
    EXPECT_EQ(list.clips[0].parent, -1);
}

TEST_F(DrawListTest, ParticlesAreSeenWhereTheSimulationKeepsThem) {
    addTestPicture("engine_test_sparkle.png", 8, 8);
    Layer* layer = runLayer();
    ParticleSystem* ps = ParticleSystem::create(kFixtures + "sparkle.plist");
    ps->setPosition(Vec2(300, 400));
    layer->addChild(ps);
    frames(10);
    // A reference into the emitter, not a copy: no frame may be stepped between here and the
    // comparison, or the list would be checked against particles that have since moved.
    const std::vector<Particle>& live = ps->getEmitter()->particles();
    ASSERT_GE(live.size(), 2u);

    DrawList list = collected(*Director::instance().getRunningScene());
    const DrawItem& item = list.items.back();
    ASSERT_EQ(item.kind, DrawKind::PARTICLES);
    EXPECT_TRUE(item.simulated);
    EXPECT_EQ(item.space, ParticleSpace::Relative);
    EXPECT_EQ(*item.picture, ps->getPicture());
    ASSERT_EQ(item.particles.count, live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(item.particles[i].x, live[i].x);
        EXPECT_EQ(item.particles[i].size, live[i].size);
        EXPECT_EQ(item.particles[i].a, live[i].a);
    }

    // Added last at the same z, so back() is this system's item. If it had produced none, back()
    // would be the working system and simulated would be true.
    ParticleSystem* broken = ParticleSystem::create(kFixtures + "broken.plist");
    layer->addChild(broken);
    DrawList again = collected(*Director::instance().getRunningScene());
    EXPECT_FALSE(again.items.back().simulated);
}

// Checks the plan of a plain scene first, which fills only the first slot, then plans a frame
// partway through several scene changes and compares which scene lands in which slot.
TEST_F(DrawListTest, AFramePlansTheScenesItShows) {
    Layer* layer = runLayer();
    Scene* first = Director::instance().getRunningScene();
    layer->setName("old");
    FramePlan plan;
    first->describeFrame(768, 1024, plan);
    EXPECT_FALSE(plan.transition);
    EXPECT_TRUE(plan.first.shown);
    EXPECT_FALSE(plan.second.shown);
    EXPECT_EQ(plan.first.list.root.id, first);

    struct Case {
        Transition how;
        float seconds;  // run before the frame is planned
        const char* firstShows;
        const char* secondShows;  // nullptr: none
        bool slides;              // the second scene is drawn at its place sliding in
    };
    // The fade shows a single scene at a time, the old one at a quarter and the new one at three
    // quarters. The split puts the new scene first and the old one second, while the slide has
    // them the other way round.
    const Case cases[] = {
        {Transition::fade(1.0f, Color3B::RED), 0.25f, "old", nullptr, false},
        {Transition::fade(1.0f, Color3B::RED), 0.75f, "new", nullptr, false},
        {Transition::splitCols(1.0f), 0.25f, "new", "old", false},
        {Transition::slideInR(1.0f), 0.25f, "old", "new", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(transitionKindName(c.how.kind));
        Director::instance().reset();
        Layer* was = runLayer();
        was->setName("old");
        Scene* in = Scene::create();
        Layer* coming = Layer::create();
        coming->setName("new");
        in->addChild(coming);
        Director::instance().replaceScene(in, c.how);
        // The cast drops any fraction, so the added frame keeps the run from falling short of
        // c.seconds. At 60 frames a second, 0.25 s becomes 16 frames.
        frames(static_cast<int>(c.seconds * kFramesPerSecond) + 1);
        auto* t = dynamic_cast<TransitionScene*>(Director::instance().getRunningScene());
        ASSERT_NE(t, nullptr);

        // The same plan serves every case, so it is emptied first; otherwise a second scene
        // planned for one case could still be there in the next.
        plan.reset();
        t->describeFrame(768, 1024, plan);
        EXPECT_TRUE(plan.transition);
        EXPECT_EQ(plan.kind, c.how.kind);
        EXPECT_EQ(plan.progress, t->progress());
        // Item 0 is the scene itself and item 1 its only layer, whose name tells old from new. A
        // list with no layer gives an empty string, which matches neither.
        auto shows = [](const PlannedScene& s) {
            return s.list.items.size() > 1 ? s.list.items[1].name.text() : std::string();
        };
        ASSERT_TRUE(plan.first.shown);
        EXPECT_EQ(shows(plan.first), c.firstShows);
        EXPECT_EQ(plan.second.shown, c.secondShows != nullptr);
        if (c.secondShows) {
            EXPECT_EQ(shows(plan.second), c.secondShows);
            // The incoming scene starts a full width to the right and closes in on 0, in whole
            // points: at progress 0.25 it would stand at 0.75 * 768 = 576.
            const float x =
                c.slides ? static_cast<float>(std::round((1.0 - t->progress()) * 768)) : 0.0f;
            EXPECT_GT(t->progress(), 0.0f);
            EXPECT_EQ(plan.second.root.tx, x);
            // The shift has to reach the items as well as the planned root, since each item
            // carries its own world transform.
            EXPECT_EQ(plan.second.list.items[0].world.tx, x);
        }
        if (c.how.kind == TransitionKind::FADE) {
            EXPECT_EQ(plan.fadeColor, Color3B::RED);
            EXPECT_FLOAT_EQ(plan.fadeAlpha, t->fadeAlpha());
        }

        // Met in a tree, a scene change shows both its scenes, unmoved.
        DrawList nested = collected(*t);
        ASSERT_EQ(nested.items.size(), 4u);
        // Outgoing before incoming for every kind of change, even the split, whose plan has the
        // new scene first.
        EXPECT_EQ(nested.items[0].name.id, t->getOutScene());
        EXPECT_EQ(nested.items[1].name.text(), "old");
        EXPECT_EQ(nested.items[2].name.id, in);
        EXPECT_EQ(nested.items[3].name.text(), "new");
        EXPECT_EQ(nested.items[3].world.tx, 0.0f);
    }
}

// Records what each draw hands it.
struct SeenDraws {
    // One entry per draw call in each vector, so the same index in all three describes the same
    // draw.
    std::vector<size_t> items;
    std::vector<bool> alone;
    std::vector<std::string> roots;
};

// Keeps only a reference to the record, so the SeenDraws must outlive every canvas call that can
// reach this backend.
class RecordingBackend : public CanvasBackend {
  public:
    explicit RecordingBackend(SeenDraws& seen) : seen_(seen) {}
    void begin() override {}
    void clear(float, float, float, float) override {}
    void draw(const DrawList& drawn) override {
        seen_.items.push_back(drawn.items.size());
        seen_.alone.push_back(drawn.rootAlone);
        seen_.roots.push_back(drawn.root.text());
    }
    void end() override {}

  private:
    SeenDraws& seen_;
};

TEST_F(DrawListTest, ACanvasHandsItsPixelsTheSubtreeDrawn) {
    addTestPicture("draw_list_a.png", 10, 20);
    runLayer();
    SeenDraws seen;
    // Installed before the canvas is created, so that the canvas gets the recording backend. The
    // lambda ignores the size asked for.
    setCanvasBackendFactory([&seen](int, int) -> std::unique_ptr<CanvasBackend> {
        return std::make_unique<RecordingBackend>(seen);
    });
    Canvas* canvas = Canvas::create(64, 64);
    Sprite* brush = Sprite::create("draw_list_a.png");
    brush->setName("brush");
    Sprite* parent = Sprite::create("draw_list_a.png");
    parent->addChild(Sprite::create("draw_list_a.png"));
    Sprite* hidden = Sprite::create("draw_list_a.png");
    hidden->setVisible(false);
    canvas->begin();
    canvas->draw(brush);
    canvas->draw(parent);
    canvas->draw(hidden);
    canvas->end();
    // The factory is set through a free function and its lambda refers to the local record, so it
    // must be cleared before this test returns.
    setCanvasBackendFactory(nullptr);

    // Three draws leave two entries, because the hidden sprite never reaches the backend. The
    // childless brush is one item and alone; the parent brings its child, so it is two items and
    // not alone.
    EXPECT_EQ(seen.items, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(seen.alone, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen.roots, (std::vector<std::string>{"brush", "Sprite draw_list_a.png"}));
}

}  // namespace
}  // namespace engine::testing
