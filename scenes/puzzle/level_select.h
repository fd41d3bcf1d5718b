#pragma once
// The puzzle's level select: twenty numbered buttons, nine to a page, the
// levels not yet open dimmed, and in the timed mode the time of each level's
// last timed win under its number. An open level opens the board.

#include <array>

#include "app/scene_layer.h"
#include "scenes/puzzle/level_select_layout.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class Levle_Screen : public SceneLayer {
    SCENE_FACTORIES(Levle_Screen)

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    void Next_Work();
    void Prv_work();

    int page() const { return page_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addLevelButton(int i);
    void popIn(int i);
    void hideButtons();
    // The page arrows' press: a pulse that keeps the arrow busy for 0.9 s.
    void pressArrow(engine::Sprite* arrow);

    engine::Sprite* logo_ = nullptr;
    engine::Sprite* home_ = nullptr;
    std::array<engine::Vec2, level_select::kLevels> positions_{};
    engine::Sprite* next_ = nullptr;
    engine::Sprite* previous_ = nullptr;
    int page_ = 0;
    std::array<engine::Sprite*, level_select::kLevels> buttons_{};
    std::array<engine::Label*, level_select::kLevels> numbers_{};
    std::array<engine::Label*, level_select::kLevels> times_{};
};
