#pragma once
// The spa and facial treatments, activity 1 of the wedding chain: a girl's
// face, a six-page panel of thirteen tools dragged onto it, and a snapshot
// canvas that the scrubbing tools erase to reveal foam or a mask beneath.

#include <array>

#include "app/scene_layer.h"
#include "scenes/wedding/spa_treatments.h"

namespace engine {
class Canvas;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Spa_View : public SceneLayer {
    SCENE_FACTORIES(Spa_View)

    ~Spa_View() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;
    void update(float dt) override;

    void setTouchRegister();
    void changBottomPanel();
    void reset();
    void setMask();
    void checkcucumberset();
    void checkViewDone();
    // 1 home, anything else next.
    void UINevigate(int target);

    // The spa's own input switches (nothing in the scene calls them).
    void DisableTouch();
    void EnableTouch();
    void HoldTouchOFF(float t);

    // What the tests and the tree dump read.
    int getToolKind() const { return toolKind; }
    int getPanelPage() const { return panelPage; }
    int getCoveredMarkers() const { return coveredMarkers; }
    int getRubCount() const { return rubCount; }
    int getPoppedPimples() const { return poppedPimples; }
    bool isSnapshotTaken() const { return snapshotTaken; }
    bool isTreatmentDone(int kind) const { return treatmentDone[kind - 1]; }
    engine::Sprite* getToolInHand() const { return toolInHand; }
    engine::Canvas* getSnapshotCanvas() const { return snapshotCanvas; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    friend struct SpaTreatments;

    void buildFigure();
    void buildPanel();
    void buildCanvasAndMarkers();
    bool tapButtons();
    void tapArrows();
    void pickUpTool(engine::Touch* touch);
    void takeTool(int kind, engine::Sprite* from);
    void dropTool();
    // The tool-complete effect and done flag the first time, then the kind's cleanup.
    void completeTreatment(int kind);
    // The tool and its proxy leave, its panel item comes back, nothing is held.
    void putToolAway(int item);
    void stopTreatmentSound();
    // Clears the canvas to transparent and stops drawing it.
    void clearSnapshot();
    // Starts `file` unless the last start's guard delay is still running.
    void playGuarded(const char* file, float guardSeconds);
    engine::Sprite* panelItem(int index) const { return panelItems[index]; }
    engine::Sprite* heldFrom(int kind) const;

    engine::Vec2 touchPoint;
    float yOffset = 0;
    int toolKind = spa::kNoTool;
    engine::Sprite* toolInHand = nullptr;
    engine::Sprite* hitProxy = nullptr;
    engine::ParticleSystem* toolParticle = nullptr;
    int panelPage = 0;
    std::array<engine::Sprite*, 13> panelItems{};
    std::array<engine::Sprite*, 8> browHairs{};
    std::array<engine::Sprite*, 10> pimples{};
    std::array<engine::Sprite*, 45> markers{};
    std::array<engine::Sprite*, 10> waterDrops{};
    engine::Canvas* snapshotCanvas = nullptr;
    engine::Sprite* eraserBrush = nullptr;
    bool snapshotTaken = false;
    int coveredMarkers = 0;
    int rubCount = 0;
    int poppedPimples = 0;
    std::array<bool, 13> treatmentDone{};
    unsigned loopSoundId = 0;

    engine::Sprite* character = nullptr;
    engine::Sprite* foam = nullptr;
    engine::Sprite* maskLayer = nullptr;
    engine::Sprite* secondMask = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* injury = nullptr;
    engine::Sprite* cucumberLeft = nullptr;
    engine::Sprite* cucumberRight = nullptr;
    engine::Sprite* eyeDirtLeft = nullptr;
    engine::Sprite* eyeDirtRight = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    // What rests on the panel items: foam on 0, the mask brush on 3, the two
    // cucumber slices on 6, and the tools of kinds 12 and 13.
    engine::Sprite* foamOverlay = nullptr;
    engine::Sprite* maskOverlay = nullptr;
    engine::Sprite* sliceA = nullptr;
    engine::Sprite* sliceB = nullptr;
};
