#pragma once
// The one-stroke puzzle's board: the white figure of a level, traced in one
// continuous stroke from dot to dot; every line once, each traced line turning
// blue. The timed mode adds a clock of 100 half-second ticks.

#include <array>
#include <functional>
#include <vector>

#include "app/scene_layer.h"
#include "scenes/puzzle/level_data.h"
#include "scenes/puzzle/stroke_solver.h"

namespace engine {
class DrawNode;
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine

class HelloWorld : public SceneLayer {
    SCENE_FACTORIES(HelloWorld)

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    // What the tests and the tree dump look at.
    int currentDot() const { return currentDot_; }
    bool isPenDown() const { return penDown_; }
    int tracedCount() const { return tracedCount_; }
    int winTarget() const { return winValues_.front() - 1; }
    float timeLeft() const { return timeLeft_; }
    bool isFailShown() const;
    bool isWinShown() const;
    // The level on the board: WhichLevel, or 1 when WhichLevel names none.
    int levelNumber() const { return levelNumber_; }
    // The lamp: where to go next, shown for two seconds without changing the
    // board (a dot to start from, the next line of a path that still finishes
    // the figure, or the retry button when none does).
    engine::Sprite* hintButton() const { return hintButton_; }
    void showHint();
    // The light the hint shows on a dot or runs along a line.
    engine::Sprite* hintGlow() const { return hintGlow_; }
    engine::Sprite* retryButton() const { return retry_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    // The level's figure points and white lines, its dots, its neighbour lists.
    void Fist_Time_Draw_Node();
    void Dot_Pos_Choise();
    void Dot_Diff_Dot_Connction();
    void Win_value();
    // Ends the stroke with the fail popup when no untraced line leaves the
    // current dot.
    void Level_Fail_Check();
    void LEvle_Fail_Popup();
    void level_win_Popup();

    void addClock();
    void clockTick();
    // Pen up, guide line gone, the clock stopped, nothing more to trace.
    void endStroke();
    void showPopup(engine::Node* popup);
    // The fail popup with the board's own soft fail sound.
    void fail();
    // Traces, in the dots' index order, every line whose far dot's box the
    // finger's path from a to b passes through; true once the figure is won.
    bool traceAlong(engine::Vec2 a, engine::Vec2 b);
    void trace(int to);
    void win();
    void celebrate();
    // The press animation of a button, then `leave` (the scene change).
    void press(engine::Sprite* button, float sx, float sy, std::function<void()> leave);
    void restart(engine::Sprite* button);
    void addHint();
    void hintDot(int dot);
    void hintLine(int from, int to);
    void hintNone();

    std::array<engine::ParticleSystem*, 4> sparkles_{};
    engine::Sprite* heading_ = nullptr;
    engine::DrawNode* figureLines_ = nullptr;
    engine::DrawNode* guideLine_ = nullptr;
    // A soft light glow under the blue lines.
    engine::DrawNode* tracedGlow_ = nullptr;
    engine::DrawNode* tracedLines_ = nullptr;
    int currentDot_ = 0;
    bool penDown_ = false;
    std::array<engine::Sprite*, puzzle::kMaxDots> dotSprites_{};
    engine::Sprite* pen_ = nullptr;
    // untraced_[a][b]: the line between dots a and b is still to be traced.
    std::array<std::array<bool, puzzle::kMaxDots>, puzzle::kMaxDots> untraced_{};
    std::array<std::vector<int>, puzzle::kMaxDots> neighbours_{};
    std::vector<engine::Vec2> dotPositions_;
    std::vector<int> winValues_;
    engine::Vec2 strokeStart_;
    int tracedCount_ = 0;
    int figureStarted_ = 0;
    float timeLeft_ = 0;
    // Set by a win, a stuck dot or the time-out: the board takes no more strokes.
    bool over_ = false;
    engine::Layer* failPopup_ = nullptr;
    engine::Sprite* failRetry_ = nullptr;
    engine::Label* timerLabel_ = nullptr;
    engine::Sprite* retry_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::Layer* winPopup_ = nullptr;
    engine::Sprite* winRetry_ = nullptr;
    engine::Sprite* winHome_ = nullptr;
    std::vector<engine::Vec2> figurePoints_;
    const puzzle::Level* level_ = nullptr;
    // The lines left, as the solver behind the hint sees them.
    puzzle::StrokeFigure figure_{{}};
    engine::Sprite* hintButton_ = nullptr;
    engine::Node* hintLayer_ = nullptr;
    engine::DrawNode* hintLine_ = nullptr;
    engine::Sprite* hintGlow_ = nullptr;
    int levelNumber_ = 1;
};
