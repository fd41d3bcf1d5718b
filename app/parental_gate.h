#pragma once
// The parental gate: "Ask a grown-up" and a sum a grown-up answers at a glance
// (a product of two numbers from 2 to 9) with four big answers, one right.
// The right one passes and lets the waiting action go; a wrong one, the close
// button or the back key closes the gate and nothing happens.

#include <functional>

#include "app/grown_up_overlay.h"

namespace engine {
class Sprite;
}

// What waits behind the gate: a link out of the game, or the grown-ups' panel.
enum class GateReason { Privacy, Badge, Poster, Video, Panel };
// As the trace names it: privacy, badge, poster, video, panel.
const char* gateReasonName(GateReason reason);

class ParentalGate : public GrownUpOverlay {
  public:
    // A link out of the game: behind the gate when "ask before leaving" is on,
    // else `pass` runs at once, as it always did.
    static void guard(GateReason reason, engine::Node* over, std::function<void()> pass);
    // The gate over the scene of `over`, whatever the setting; nullptr (and
    // `pass` dropped) when another overlay already shows.
    static ParentalGate* open(GateReason reason, engine::Node* over, std::function<void()> pass);

    int rightAnswer() const { return first_ * second_; }
    int answer(int i) const { return answers_[i]; }
    engine::Sprite* answerButton(int i) const { return buttons_[i]; }
    // Answer i (0..3, in the order shown) is chosen.
    void choose(int i);

  protected:
    bool init() override;
    void tapInside(const engine::Vec2& point) override;
    void dismiss() override;

    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

  private:
    ~ParentalGate() override;
    void pickQuestion();

    std::function<void()> pass_;
    // The node that asked, held while the gate shows: it may leave the tree
    // meanwhile (the poster flies off), and then its waiting action must not run.
    engine::Node* asker_ = nullptr;
    int first_ = 2, second_ = 2;
    int answers_[4] = {};
    engine::Sprite* buttons_[4] = {};
};
