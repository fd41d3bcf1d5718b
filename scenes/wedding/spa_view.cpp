/*
 * Runs one spa visit as a layer: it builds the face, the paged panel and a snapshot canvas, then
 * turns each touch into a tool that is picked up, dragged and dropped. A touch that misses the
 * home and next buttons goes to the arrows and then to the tools; while a tool is held, each move
 * is passed to its row in the treatment table, and the rinses also run every frame. The foam and
 * the mask brush first copy the face onto the canvas over the hidden foam or mask, ready for
 * erasing. Completed treatments are flagged by kind, and the closing effect waits for all the
 * flags. The layer's own running actions serve as the sound timer, so stopping them also lets the
 * next sound start.
 */
#include "scenes/wedding/spa_view.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"
#include "engine/services/services.h"
#include "scenes/scene_table.h"
#include "scenes/wedding/spa_view_layout.h"

using namespace spa_layout;

namespace {

// Names the pending re-enable, so that a later hold can cancel an earlier one.
constexpr const char* kEnableTouchKey = "EnableTouch";
// Written on the slice in hand to record which of the two panel slices has to come back when it is
// dropped.
constexpr int kSliceATag = 10, kSliceBTag = 20;
// Above the panel at 7 and the markers and drops at 10, so a held tool is drawn over them.
constexpr unsigned kZTool = 50;
constexpr engine::Vec2 kCompleteEffectAt{384, 520};

engine::Vec2 vec(Point p) {
    return {p.x, p.y};
}

// The touch on `node`'s box, both in its parent's space; a node at scale 0 has
// an empty box and is never hit.
bool hits(const engine::Node* node, const engine::Vec2& world) {
    // The node must have a parent, since the touch is converted into that parent's space.
    const engine::Node* parent = node->getParent();
    return node->getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}

}  // namespace

Spa_View::~Spa_View() {
    // Balances the retains made in buildFigure and buildPanel. The entries are still null if init
    // gave up before building.
    for (engine::Sprite* s : panelItems)
        if (s) s->release();
    for (engine::Sprite* s : browHairs)
        if (s) s->release();
    for (engine::Sprite* s : pimples)
        if (s) s->release();
}

void Spa_View::describeState(SceneState& state) const {
    state.add("page", panelPage);
    state.add("tool", toolKind);
    state.add("covered", coveredMarkers);
    state.add("rubs", rubCount);
    state.add("popped", poppedPimples);
    state.add("snapshot", snapshotTaken);
    // Counts the finished treatments, so it runs from 0 to 13 and does not tell which ones they
    // are.
    int done = 0;
    for (bool d : treatmentDone) done += d ? 1 : 0;
    state.add("done", done);
}

bool Spa_View::init() {
    if (!SceneLayer::init()) return false;
    // The spa has no tap lock; its panel arrows carry their own.
    setTapLockNode(nullptr);
    // The order below matters: the squeeze and yOffset come first, because the panel and buttons
    // are placed with yOffset and the canvas divides by the layer's scale.
    const bool landscape = visibleSize.width > visibleSize.height;
    yOffset = 0;
    if (isIphone5) {
        yOffset = kTallYOffset;
        if (landscape)
            setScaleX(kLayerSqueeze);
        else
            setScaleY(kLayerSqueeze);
    }
    maintan = 1;

    bg = createSprite(this, "PlayArea_BG.png",
                      landscape ? engine::Vec2(512, 384) : vec(kBackground), 0, 1, 1);
    if (isIphone5) bg->setScaleY(1 / kLayerSqueeze);
    buildFigure();
    buildPanel();
    buildCanvasAndMarkers();
    const float buttonY = yOffset + (landscape ? 708.0f : kHome.y);
    homeButton = createSprite(this, "menu.png", {kHome.x, buttonY}, 0, 1, 1);
    nextButton = createSprite(this, "Setting_Btn_next.png", {landscape ? 964.0f : kNext.x, buttonY},
                              0, 1, 1);

    // Touches and the back key do nothing for the first two seconds.
    scheduleOnce([this](float) { setTouchRegister(); }, 2.0f, "setTouchRegister");
    scheduleUpdate();
    return true;
}

// The layers decide what hides what: skin at 1, dirt and injury at 2, foam, masks and canvas at 3,
// lashes, lips, hair, brow hairs and pimples at 4, eye dirt at 5, cucumbers at 6. A new sprite
// between these changes what the snapshot covers.
void Spa_View::buildFigure() {
    createSprite(this, "char_whight_Part.png", vec(kWhitePart), 1, 1, 1);
    createSprite(this, "spa_EyeBall.png", vec(kEyeBall), 1, 1, 1);
    createSprite(this, "spa_BOdy.png", vec(kBody), 1, 1, 1);
    character = createSprite(this, "Spa_Character_1.png", vec(kCharacter), 1, 1, 1);
    createSprite(this, "Spa_Character_1_Eye-Lash.png", vec(kLashes), 4, 1, 1);
    createSprite(this, "Spa_Character_1_lips.png", vec(kLips), 4, 1, 1);
    createSprite(this, "Spa_Character_1_hair11.png", vec(kHair), 4, 1, 1);
    // Hidden until setMask shows it together with the snapshot that covers it.
    foam = createSprite(this, "Spa_Bubble.png", vec(kFoam), 3, 1, 1);
    foam->setVisible(false);
    maskLayer = createSprite(this, "Spa_Mask1.png", vec(kFoam), 3, 1, 1);
    maskLayer->setVisible(false);
    // Stays hidden here; changBottomPanel takes its picture file for maskLayer on page 2.
    secondMask = createSprite(this, "Spa_Mask2.png", vec(kFoam), 3, 1, 1);
    secondMask->setVisible(false);
    dirt = createSprite(this, "Spa_Dirt.png", vec(kDirt), 2, 1, 1);
    injury = createSprite(this, "Spa_Injury.png", vec(kInjury), 2, 1, 1);
    // Both slices start at scale 0, which means not placed. checkcucumberset looks for a scale of
    // exactly 1 on each.
    cucumberLeft = createSprite(this, "Spa_Cucumber.png", vec(kCucumberLeft), 6, 0, 0);
    cucumberRight = createSprite(this, "Spa_Cucumber.png", vec(kCucumberRight), 6, 0, 0);
    eyeDirtLeft = createSprite(this, "Spa_EyeDirt1.png", vec(kEyeDirtLeft), 5, 1, 1);
    eyeDirtRight = createSprite(this, "Spa_EyeDirt2.png", vec(kEyeDirtRight), 5, 1, 1);
    for (size_t i = 0; i < browHairs.size(); ++i) {
        browHairs[i] = createSprite(this, kBrowHairPictures[i], vec(kBrowHairs[i]), 4, 1, 1);
        // The extra reference keeps the array entry valid even if the sprite leaves its parent;
        // the destructor gives it back.
        browHairs[i]->retain();
    }
    for (size_t i = 0; i < pimples.size(); ++i) {
        pimples[i] = createSprite(this, "Pimple1.png", vec(kPimples[i]), 4, 1, 1);
        pimples[i]->retain();
    }
}

void Spa_View::buildPanel() {
    // yOffset lowers the panel here, while init adds the same amount to the height of the two
    // buttons.
    panel = createSprite(this, "Spa_Panel.png", {kPanel.x, kPanel.y - yOffset}, 7, 1, 1);
    const engine::Size size = panel->getContentSize();
    const float arrowY = size.height * 0.5f + kArrowRaise + static_cast<float>(i5hight);
    nextArrow = createSprite(panel, "Panel_Next.png", {size.width - kArrowInset, arrowY}, 7, 1, 1);
    prevArrow = createSprite(panel, "Panel_Prev.png", {kArrowInset, arrowY}, 7, 1, 1);
    // Opacity is also the on/off switch: tapArrows ignores an arrow that is not at 255, so there
    // is no going back from page 0.
    prevArrow->setOpacity(150);
    for (size_t i = 0; i < panelItems.size(); ++i) {
        const PanelItem& item = kPanelItems[i];
        const engine::Vec2 at(item.at.x,
                              item.at.y + (item.raised ? static_cast<float>(i5hight) : 0.0f));
        panelItems[i] =
            createSprite(panel, "Spa_PanelItem_" + std::to_string(i + 1) + ".png", at, 7, 1, 1);
        panelItems[i]->retain();
        // Matches page 0, which shows items 0 to 2. Nothing calls changBottomPanel until an arrow
        // is tapped.
        if (i >= 3) panelItems[i]->setScale(0);
    }
    // Each overlay is a child of its item, so an item at scale 0 hides its overlay too. The items
    // must therefore exist first.
    for (const Overlay& o : kOverlays) {
        engine::Sprite* s = createSprite(panelItems[o.item], o.picture, vec(o.at), 7, 1, 1);
        if (o.item == 0) foamOverlay = s;
        if (o.item == 3) maskOverlay = s;
        // The first overlay on item 6 becomes sliceA and the second sliceB, so their order in
        // kOverlays decides which is which.
        if (o.item == 6) (sliceA ? sliceB : sliceA) = s;
    }
}

void Spa_View::buildCanvasAndMarkers() {
    const bool landscape = visibleSize.width > visibleSize.height;
    snapshotCanvas = engine::Canvas::create(static_cast<int>(visibleSize.width),
                                            static_cast<int>(visibleSize.height));
    snapshotCanvas->setPosition(landscape ? engine::Vec2(512, 384) : vec(kBackground));
    // The canvas holds what it is given as it stands on the screen, so it is
    // shown unsqueezed: the snapshot then covers its sprites exactly.
    snapshotCanvas->setScale(1 / getScaleX(), 1 / getScaleY());
    // Shares layer 3 with the foam and masks but is added after them, so the snapshot lies over
    // whichever is shown.
    addChild(snapshotCanvas, 3);
    clearSnapshot();

    // Parked far outside the screen. Its erase blending removes what is already on the target
    // instead of painting over it.
    eraserBrush = createSprite(this, "fire.png", center, 0, 1, 1);
    eraserBrush->setLocalZOrder(-1);
    eraserBrush->setPosition(100000, 100000);
    eraserBrush->setScale(kBrushScale);
    eraserBrush->setBlendFunc(engine::BlendFunc::ERASE);

    // The markers are never seen; they are spots on the face whose scale carries their state, and
    // reset returns them all to 1.
    for (size_t i = 0; i < markers.size(); ++i) {
        markers[i] = createSprite(this, "fire.png", vec(kMarkers[i]), 10, 1, 1);
        markers[i]->setVisible(false);
    }
    for (size_t i = 0; i < waterDrops.size(); ++i) {
        engine::Sprite* drop =
            createSprite(this, "Spa Water Drops.png", vec(kWaterDrops[i]), 10, 1, 1);
        drop->setOpacity(0);
        const engine::Vec2 home = vec(kWaterDrops[i]);
        // The delay is inside the loop, so drop i waits i steps before every fall: drop 0 falls at
        // once, drop 3 after three steps. The closing jump home is needed because MoveBy is
        // relative, and without it the drop would sink further each round.
        drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kDripDelayStep),
            engine::MoveBy::create(kDripSeconds, {0, -kDripDrop}),
            engine::MoveTo::create(0, home))));
        waterDrops[i] = drop;
    }
}

void Spa_View::setTouchRegister() {
    addTouchListener({.withCancelled = false, .swallow = false});
    addKeyListener();
}

// ---- input switches --------------------------------------------------------

void Spa_View::DisableTouch() {
    engine::Director::instance().setInputEnabled(false);
}

void Spa_View::EnableTouch() {
    engine::Director::instance().setInputEnabled(true);
}

void Spa_View::HoldTouchOFF(float t) {
    DisableTouch();
    // The newest hold wins. After a hold of 5 seconds, a hold of 2 seconds made one second later
    // brings input back at second 3, not 5.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, t, kEnableTouchKey);
}

// ---- panel -----------------------------------------------------------------

void Spa_View::changBottomPanel() {
    // Changing the page takes the slices off the eyes and puts both back on the plate, so a
    // half-finished pair does not survive it.
    cucumberLeft->setScale(0);
    cucumberRight->setScale(0);
    sliceA->setScale(1);
    sliceB->setScale(1);
    // Everything is hidden first, then the page shows its own items. Pages 1 and 2 share items 3
    // to 5 and differ only in the pictures set below.
    for (engine::Sprite* item : panelItems) item->setScale(0);
    auto show = [this](std::initializer_list<int> items) {
        for (int i : items) panelItems[i]->setScale(1);
    };
    switch (panelPage) {
        case 0:
            show({0, 1, 2});
            prevArrow->setOpacity(150);
            break;
        case 1:
            show({3, 4, 5});
            panelItems[3]->setTexture("Spa_PanelItem_4.png");
            maskOverlay->setTexture("Spa_UseItem_2.png");
            maskLayer->setTexture("Spa_Mask1.png");
            prevArrow->setOpacity(255);
            break;
        case 2:
            show({3, 4, 5});
            panelItems[3]->setTexture("Thride_Mask.png");
            maskOverlay->setTexture("Thrid_Mask_Brush.png");
            // The mask on the face has to change along with the brush, since setMask shows this
            // same sprite for both pages.
            maskLayer->setTexture(secondMask->getPictureFile());
            prevArrow->setOpacity(255);
            break;
        // The arrows need no change here: both are already at 255 whether the player comes from
        // page 2 or page 4.
        case 3:
            show({6, 7});
            break;
        case 4:
            show({8, 9, 10});
            nextArrow->setOpacity(255);
            break;
        case 5:
            show({11, 12});
            // Dimming the arrow on the last page keeps panelPage from going past 5.
            nextArrow->setOpacity(150);
            break;
        default:
            break;
    }
}

void Spa_View::reset() {
    // Starts the scrubbing over but leaves treatmentDone and poppedPimples alone, so finished
    // treatments still count after a page change.
    for (engine::Sprite* m : markers) m->setScale(1);
    coveredMarkers = 0;
    rubCount = 0;
    // A taken snapshot means setMask has shown the foam or the mask. Dropping the flag lets the
    // next foam or brush take a fresh one.
    if (snapshotTaken) {
        foam->setVisible(false);
        maskLayer->setVisible(false);
        snapshotTaken = false;
    }
    clearSnapshot();
}

void Spa_View::clearSnapshot() {
    snapshotCanvas->beginWithClear(0, 0, 0, 0);
    snapshotCanvas->end();
    // A clear canvas shows nothing, so it is not drawn: a whole-screen picture
    // less in every frame until the next snapshot.
    snapshotCanvas->setVisible(false);
}

void Spa_View::setMask() {
    // Relies on takeTool having set toolKind already; for the other kinds there is nothing to
    // cover.
    if (toolKind != spa::kFoam && toolKind != spa::kMaskBrush) return;
    snapshotCanvas->beginWithClear(0, 0, 0, 0);
    // Drawn from the bottom up, as on the screen: skin, then dirt, then injury. The copy hides the
    // foam or mask shown below, so the face looks the same until parts of the canvas are erased.
    snapshotCanvas->draw(character);
    snapshotCanvas->draw(dirt);
    snapshotCanvas->draw(injury);
    snapshotCanvas->end();
    snapshotCanvas->setVisible(true);
    (toolKind == spa::kFoam ? foam : maskLayer)->setVisible(true);
}

// ---- touches ---------------------------------------------------------------

bool Spa_View::onTouchBegan(engine::Touch* touch) {
    touchPoint = location;
    // A touch the system cancelled never ended here (the spa has no cancel
    // handler), so its tool may still be in the air: put it back first, or it
    // would hang there with its panel item gone for the rest of the visit.
    if (toolInHand) dropTool();
    // A tap on a button ends here, so the same touch cannot also turn a page or lift a tool.
    if (tapButtons()) return true;
    tapArrows();
    pickUpTool(touch);
    return true;
}

bool Spa_View::tapButtons() {
    auto pulseThen = [](engine::Sprite* button, std::function<void()> then) {
        // The scene changes only after the whole pulse, 0.2 + 0.2 = 0.4 seconds after the tap.
        button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                                   engine::ScaleTo::create(0.2f, 1.0f),
                                                   engine::CallFunc::create(std::move(then))));
    };
    if (homeButton->getOpacity() == 255 && homeButton->getBoundingBox().containsPoint(touchPoint)) {
        TapItem();
        TapNext = false;
        pulseThen(homeButton, [this] { UINevigate(1); });
        return true;
    }
    if (nextButton->getOpacity() == 255 && nextButton->getBoundingBox().containsPoint(touchPoint)) {
        TapItem();
        TapNext = true;
        pulseThen(nextButton, [this] { UINevigate(2); });
        return true;
    }
    return false;
}

void Spa_View::tapArrows() {
    // The arrows are children of the panel, so the touch goes from layer space through world space
    // into the panel's space.
    const engine::Vec2 onPanel = panel->convertToNodeSpace(convertToWorldSpace(touchPoint));
    for (engine::Sprite* arrow : {nextArrow, prevArrow}) {
        // An arrow still pulsing is skipped, so a quick second tap within its 0.2 seconds does not
        // turn another page.
        if (arrow->getNumberOfRunningActions() > 0 || arrow->getOpacity() != 255) continue;
        if (!arrow->getBoundingBox().containsPoint(onPanel)) continue;
        TapButton();
        arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                                  engine::ScaleTo::create(0.1f, 1.0f)));
        // No range check is needed, because the previous arrow is dimmed on page 0 and the next
        // arrow on page 5.
        panelPage += arrow == nextArrow ? 1 : -1;
        changBottomPanel();
        reset();
    }
}

void Spa_View::pickUpTool(engine::Touch* touch) {
    const engine::Vec2 world = touch->getLocation();
    // First hit wins, in this order.
    static constexpr int kOrder[] = {1, 3, 2, 4, 6, 5, 7, 7, 8, 9, 10, 11, 12, 13};
    bool secondSlice = false;
    for (int kind : kOrder) {
        engine::Sprite* from = nullptr;
        if (kind == spa::kCucumber) {
            // The cucumber is listed twice in the order: its first turn tests sliceA, its second
            // sliceB.
            from = secondSlice ? sliceB : sliceA;
            secondSlice = true;
        } else {
            from = panelItems[spa::toolKind(kind).item];
        }
        // An overlay is hit only while its item shows.
        if (from->getParent() != panel && from->getParent()->getScale() == 0) continue;
        if (!hits(from, world)) continue;
        takeTool(kind, from);
        return;
    }
}

void Spa_View::takeTool(int kind, engine::Sprite* from) {
    const spa::ToolKind& row = spa::toolKind(kind);
    // Set before anything else because setMask, called at the end, reads it to choose between foam
    // and mask.
    toolKind = kind;
    TapButton();
    const char* picture = row.picture;
    if (kind == spa::kMaskBrush)
        picture = panelPage == 2 ? "Thrid_Mask_Brush.png" : "Spa_UseItem_2.png";
    toolInHand = createSprite(this, picture, touchPoint, kZTool, 1, 1);
    // The tag must be in place before heldFrom runs on the next line, or taking sliceB would hide
    // sliceA.
    if (kind == spa::kCucumber) toolInHand->setTag(from == sliceA ? kSliceATag : kSliceBTag);
    heldFrom(kind)->setScale(0);
    toolInHand->setAnchorPoint(row.anchor);
    toolParticle = nullptr;
    if (row.particle) {
        toolParticle = engine::ParticleSystem::create(row.particle);
        const engine::Size size = toolInHand->getContentSize();
        const engine::Vec2 middle(size.width / 2, size.height / 2);
        switch (row.particleSpot) {
            case spa::ParticleSpot::nozzle:
                // The nozzle is measured from the top of the picture, while node positions count
                // from the bottom. A nozzle y of 30 on a picture 200 high gives 170.
                toolParticle->setPosition(kShowerNozzle.x, size.height - kShowerNozzle.y);
                toolInHand->addChild(toolParticle);
                break;
            case spa::ParticleSpot::behind:
                toolParticle->setPosition(middle);
                toolInHand->addChild(toolParticle, -1);
                break;
            case spa::ParticleSpot::centre:
            case spa::ParticleSpot::none:
                toolParticle->setPosition(middle);
                toolInHand->addChild(toolParticle);
                break;
        }
    }
    hitProxy = nullptr;
    // The proxy is a child of the layer, not of the tool, so it does not leave with the tool and
    // has to be removed separately.
    if (row.proxy) {
        hitProxy =
            createSprite(this, row.proxy, touchPoint + vec(row.proxyOffset.pickUp), kZTool, 1, 1);
        hitProxy->setScale(row.proxyScale);
        hitProxy->setRotation(row.proxyRotation);
        hitProxy->setVisible(false);
    }
    // Taken once until the next reset, so dropping the foam or brush and picking it up again keeps
    // the areas already erased.
    if ((kind == spa::kFoam || kind == spa::kMaskBrush) && !snapshotTaken) {
        setMask();
        snapshotTaken = true;
    }
}

engine::Sprite* Spa_View::heldFrom(int kind) const {
    const spa::ToolKind& row = spa::toolKind(kind);
    if (row.held == spa::HeldFrom::item) return panelItems[row.item];
    if (kind == spa::kFoam) return foamOverlay;
    if (kind == spa::kMaskBrush) return maskOverlay;
    // Depends on the tool still being in hand. With no tool, or with sliceA's tag, the answer is
    // sliceA.
    return toolInHand && toolInHand->getTag() == kSliceBTag ? sliceB : sliceA;
}

void Spa_View::onTouchMoved(engine::Touch* touch) {
    touchPoint = location;
    // putToolAway clears both of these, so after a tool has been put away the rest of the drag
    // does nothing.
    if (!toolInHand || toolKind == spa::kNoTool) return;
    // The tool is created right at the finger and rises by kToolLift with the first move.
    toolInHand->setPosition(touchPoint.x, touchPoint.y + kToolLift);
    spa::toolKind(toolKind).treatment.move(*this, *touch);
}

void Spa_View::onTouchEnded(engine::Touch*) {
    touchPoint = location;
    dropTool();
}

void Spa_View::dropTool() {
    if (toolInHand && toolKind != spa::kNoTool && toolKind != spa::kCucumber) {
        heldFrom(toolKind)->setScale(1);
        toolInHand->removeFromParent();
        if (hitProxy) hitProxy->removeFromParent();
        // The rub count of these three kinds does not carry over from one hold to the next.
        if (toolKind == spa::kSteamer || toolKind == spa::kRubA || toolKind == spa::kRubB)
            rubCount = 0;
        toolKind = spa::kNoTool;
    } else if (toolKind == spa::kCucumber && toolInHand) {
        // Must come before toolInHand is cleared: heldFrom reads the slice's tag, so a dropped
        // sliceB returns as sliceB.
        heldFrom(toolKind)->setScale(1);
        toolInHand->removeFromParent();
        toolKind = spa::kNoTool;
    }
    // Cleared even when nothing was held. The particle is a child of the tool and went with it, so
    // only its pointer is left to drop.
    toolInHand = nullptr;
    hitProxy = nullptr;
    toolParticle = nullptr;
    // Also ends the delay started by playGuarded, so the next tool's sound is not held back by
    // this one.
    stopAllActions();
    stopTreatmentSound();
}

void Spa_View::update(float) {
    // Only the rinses have a frame function; the pointer is null for the other kinds, so this test
    // must stay ahead of the call.
    if (toolKind != spa::kFoamRinse && toolKind != spa::kMaskRinse) return;
    if (!toolInHand) return;
    spa::toolKind(toolKind).treatment.frame(*this);
}

// ---- completion ------------------------------------------------------------

void Spa_View::completeTreatment(int kind) {
    // Kinds start at 1 and slots at 0, so kind 13 uses slot 12. The effect plays once per kind,
    // but the cleanup below runs on each completion.
    if (!treatmentDone[kind - 1]) {
        setParticle(this, kCompleteEffectAt, false);
        // Set before checkViewDone, which would otherwise still find this treatment open.
        treatmentDone[kind - 1] = true;
        checkViewDone();
    }
    spa::toolKind(kind).treatment.cleanup(*this, kind);
}

void Spa_View::putToolAway(int item) {
    // Works from the item index passed in, and leaves the snapshot, the marker count and the rub
    // count as they are.
    panelItems[item]->setScale(1);
    if (hitProxy) hitProxy->removeFromParent();
    if (toolInHand) toolInHand->removeFromParent();
    hitProxy = nullptr;
    toolInHand = nullptr;
    toolParticle = nullptr;
    toolKind = spa::kNoTool;
    stopAllActions();
    stopTreatmentSound();
}

void Spa_View::checkcucumberset() {
    // Does the same bookkeeping as completeTreatment but skips its cleanup call. One slice alone
    // is not enough: both must be at scale 1.
    if (cucumberLeft->getScale() == 1 && cucumberRight->getScale() == 1 &&
        !treatmentDone[spa::kCucumber - 1]) {
        setParticle(this, kCompleteEffectAt, false);
        treatmentDone[spa::kCucumber - 1] = true;
        checkViewDone();
    }
}

void Spa_View::checkViewDone() {
    // Silences the treatment sound on every call, even when other treatments are still open.
    stopAllActions();
    stopTreatmentSound();
    for (bool done : treatmentDone)
        if (!done) return;
    // Reached only with all thirteen flags set; this effect plays at the last touch, not at the
    // fixed spot used for a single treatment.
    setParticle(this, touchPoint, true);
}

void Spa_View::stopTreatmentSound() {
    // 0 names no effect: nothing has been started yet.
    if (loopSoundId != 0) engine::audio().stopEffect(loopSoundId);
}

void Spa_View::playGuarded(const char* file, float guardSeconds) {
    // The running delay is the timer. Called on every frame for ten seconds with the shower's 4.6,
    // it starts the sound at about 0, 4.6 and 9.2 seconds. Any other action run on this layer
    // would block sounds as well.
    if (getNumberOfRunningActions() > 0) return;
    loopSoundId = engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    runAction(engine::DelayTime::create(guardSeconds));
}

// ---- leaving ---------------------------------------------------------------

void Spa_View::UINevigate(int target) {
    engine::Director& director = engine::Director::instance();
    // Both ways lead to the loading screen. They differ in the fade, 1.0 against 0.1 seconds, and
    // in the globals: tapButtons has set TapNext before the pulse, and only next sets
    // choise_mhedi_View.
    if (target == 1) {
        director.replaceScene(createSceneByName("LoadingScreen"), engine::Transition::fade(1.0f));
        return;
    }
    choise_mhedi_View = true;
    director.replaceScene(createSceneByName("LoadingScreen"), engine::Transition::fade(0.1f));
}

void Spa_View::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    // Leaving by the back key skips the button pulse and touches neither TapNext nor
    // choise_mhedi_View.
    engine::audio().stopAllEffects();
    engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                              engine::Transition::fade(1.0f));
}
