/*
 * Asks a multiplication question before letting a waiting action run. guard() skips the gate when
 * its setting is off; otherwise open() shows it and keeps the action in pass_ and the asking node
 * in asker_. A tap leads through tapInside() to choose(), which closes the gate on either answer
 * and runs the action on the right one; dismiss() drops the action.
 */
#include "app/parental_gate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/effects.h"
#include "app/game_events.h"
#include "app/grown_up_layout.h"
#include "app/grown_up_settings.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/services/services.h"

namespace {

namespace gl = grown_up_layout;

}  // namespace

const char* gateReasonName(GateReason reason) {
    switch (reason) {
        case GateReason::Privacy:
            return "privacy";
        case GateReason::Badge:
            return "badge";
        case GateReason::Poster:
            return "poster";
        case GateReason::Video:
            return "video";
        case GateReason::Panel:
            return "panel";
    }
    // Reached with a value outside the enum, which a switch over its names does not catch.
    return "panel";
}

void ParentalGate::guard(GateReason reason, engine::Node* over, std::function<void()> pass) {
    if (!grown_ups::isOn(grown_ups::Setting::ParentalGate)) {
        if (pass) pass();
        return;
    }
    open(reason, over, std::move(pass));
}

ParentalGate* ParentalGate::open(GateReason reason, engine::Node* over,
                                 std::function<void()> pass) {
    if (showing()) return nullptr;
    auto* gate = engine::createAutoreleased<ParentalGate>();
    if (!gate || !gate->showOver(over)) return nullptr;
    // The action and the asker are set once the gate is really up, so a gate that could not show
    // holds neither and its destructor has nothing to release.
    gate->pass_ = std::move(pass);
    gate->asker_ = over;
    if (over) over->retain();
    reportGameEvent("gate", std::string("open ") + gateReasonName(reason));
    return gate;
}

ParentalGate::~ParentalGate() {
    // Pairs with the retain() in open(); until then asker_ can be asked whether it is running even
    // if it has left the tree.
    if (asker_) asker_->release();
}

bool ParentalGate::init() {
    if (!GrownUpOverlay::init()) return false;
    // Must come before the texts, which are built from the factors and answers it sets.
    pickQuestion();
    addText("Ask a grown-up", gl::kTitleSize, gl::kTitle);
    addText("What is " + std::to_string(first_) + " \u00d7 " + std::to_string(second_) + "?",
            gl::kQuestionSize, gl::kQuestion);
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = addPart("GateAnswer.png", gl::kAnswers[i]);
        engine::Label* number = addText(std::to_string(answers_[i]), gl::kAnswerSize,
                                        gl::kAnswers[i] + engine::Vec2(0, 4));
        number->setName("GateAnswerNumber");
    }
    return true;
}

// Wrong answers a hurried guess would give: a neighbouring row or column of
// the table, ten off, the sum instead of the product. All differ from the
// right one and from each other.
void ParentalGate::pickQuestion() {
    engine::Random& random = engine::random();
    first_ = random.range(gl::kFactorMin, gl::kFactorMax);
    second_ = random.range(gl::kFactorMin, gl::kFactorMax);
    const int right = first_ * second_;
    std::vector<int> wrong;
    for (int w : {(first_ + 1) * second_, (first_ - 1) * second_, first_ * (second_ + 1),
                  first_ * (second_ - 1), right + 10, right - 10, first_ + second_, right + 1}) {
        // For 2 × 2 the candidates are 6, 2, 6, 2, 14, -6, 4 and 5, of which 6, 2, 14 and 5 stay.
        // At least three survive for any factors from 2 to 9: one more row, ten more and one more
        // always differ, so the draw below cannot run dry.
        if (w > 0 && w != right && std::find(wrong.begin(), wrong.end(), w) == wrong.end())
            wrong.push_back(w);
    }
    std::vector<int> chosen{right};
    while (chosen.size() < 4) {
        const int k = random.range(0, static_cast<int>(wrong.size()) - 1);
        chosen.push_back(wrong[static_cast<size_t>(k)]);
        // Erased once drawn, so no answer appears twice.
        wrong.erase(wrong.begin() + k);
    }
    // Shuffled with the game's own random source, so a seeded run is the same
    // every time.
    for (int i = 3; i > 0; --i)
        std::swap(chosen[static_cast<size_t>(i)], chosen[static_cast<size_t>(random.range(0, i))]);
    std::copy(chosen.begin(), chosen.end(), answers_);
}

void ParentalGate::tapInside(const engine::Vec2& point) {
    for (int i = 0; i < 4; ++i)
        if (buttons_[i]->getBoundingBox().containsPoint(point)) choose(i);
}

void ParentalGate::choose(int i) {
    // The first choice takes the gate down, so a later one in the same frame stops here and cannot
    // run the action again.
    if (showing() != this || i < 0 || i > 3) return;
    TapItem();
    std::function<void()> pass = std::move(pass_);
    const bool right = answers_[i] == rightAnswer();
    // Read before remove(), which may be this gate's end.
    const bool askerThere = asker_ && asker_->isRunning();
    reportGameEvent("gate", right ? "passed" : "closed");
    remove();
    // Runs after remove() because the action may open the panel, which refuses to show while
    // another overlay is up. With the asker gone the action is dropped, although "passed" has been
    // reported.
    if (right && pass && askerThere) pass();
}

void ParentalGate::dismiss() {
    TapItem();
    pass_ = nullptr;
    reportGameEvent("gate", "closed");
    remove();
}
