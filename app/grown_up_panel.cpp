/*
 * Shows the stored settings as rows of switches and writes each change back at once. The way in is
 * openBehindGate(), whose gate calls open() when it passes; taps then go from tapInside() to
 * flip(), which stores the value and redraws the switch. The row number, the index in switches_
 * and the enum value of a setting must be the same number.
 */
#include "app/grown_up_panel.h"

#include <cmath>

#include "app/effects.h"
#include "app/grown_up_layout.h"
#include "app/parental_gate.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace {

namespace gl = grown_up_layout;

// Rows count down from the top: row 0 is at y 700, row 5 at 700 - 5 * 106 = 170.
engine::Vec2 rowAt(int i, float x) {
    return {x, gl::kRowTop - gl::kRowStep * static_cast<float>(i)};
}

}  // namespace

void GrownUpPanel::openBehindGate(engine::Node* over, std::function<void()> closed) {
    // The gate is gone by the time it passes, and the scene it stood in is
    // still the one under the finger: `over` lives as long as that scene.
    ParentalGate::open(GateReason::Panel, over,
                       [over, closed = std::move(closed)] { open(over, closed); });
}

GrownUpPanel* GrownUpPanel::open(engine::Node* over, std::function<void()> closed) {
    if (showing()) return nullptr;
    auto* panel = engine::createAutoreleased<GrownUpPanel>();
    if (!panel || !panel->showOver(over)) return nullptr;
    panel->closed_ = std::move(closed);
    return panel;
}

bool GrownUpPanel::init() {
    if (!GrownUpOverlay::init()) return false;
    addText("For grown-ups", gl::kTitleSize, gl::kTitle);
    for (int i = 0; i < grown_ups::kSettingCount; ++i) {
        engine::Label* name =
            addText(grown_ups::kSettings[i].label, gl::kRowLabelSize, rowAt(i, gl::kRowLabelX));
        // Anchored at the left middle, so names of different lengths all start at the same x.
        name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        switches_[i] = addPart("GrownUpSwitchOn.png", rowAt(i, gl::kSwitchX));
        switches_[i]->setName(grown_ups::kSettings[i].key);
        showSwitch(i);
    }
    return true;
}

void GrownUpPanel::showSwitch(int i) {
    const bool on = grown_ups::isOn(grown_ups::kSettings[i].setting);
    switches_[i]->setTexture(on ? "GrownUpSwitchOn.png" : "GrownUpSwitchOff.png");
}

void GrownUpPanel::flip(grown_ups::Setting s) {
    const int i = static_cast<int>(s);
    grown_ups::set(s, !grown_ups::isOn(s));
    // After the switch, so that turning sound effects on is heard.
    TapItem();
    showSwitch(i);
}

void GrownUpPanel::tapInside(const engine::Vec2& point) {
    // The card spans x 54 to 714. Row 0 takes y between 647 and 753, both ends excluded, so a tap
    // exactly on a border flips neither neighbour and no tap flips two.
    if (std::fabs(point.x - gl::kCard.x) > gl::kCardW / 2.0f) return;
    for (int i = 0; i < grown_ups::kSettingCount; ++i)
        if (std::fabs(point.y - rowAt(i, 0).y) < gl::kRowStep / 2)
            flip(grown_ups::kSettings[i].setting);
}

void GrownUpPanel::dismiss() {
    TapItem();
    // Taken out first and run after remove(), so that the callback finds no overlay showing and
    // may open another.
    std::function<void()> closed = std::move(closed_);
    remove();
    if (closed) closed();
}
