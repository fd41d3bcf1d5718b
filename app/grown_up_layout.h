#pragma once
// Where the parental gate and the grown-ups' panel put things, and the sizes
// their pictures are drawn at: shared by the overlays, their recipes and their
// tests. Design points, origin bottom left; the title screen squeezes its scene
// to 0.91 of its height, so every button keeps at least 96 points after that.

#include "engine/core/math.h"

namespace grown_up_layout {

// Over everything a scene draws, the promotion poster (100) included.
inline constexpr float kGlobalZ = 1000;
inline constexpr unsigned char kDimmerOpacity = 170;
inline constexpr const char* kFont = "Marker Felt.ttf";

inline constexpr engine::Vec2 kCard{384, 472};
inline constexpr int kCardW = 660, kCardH = 800;
inline constexpr engine::Vec2 kTitle{384, 800};
inline constexpr float kTitleSize = 54;
inline constexpr int kCloseSize = 116;
inline constexpr engine::Vec2 kClose{672, 832};

// The gate: a question and four answers in two rows.
inline constexpr engine::Vec2 kQuestion{384, 680};
inline constexpr float kQuestionSize = 66;
inline constexpr int kAnswerW = 230, kAnswerH = 150;
inline constexpr engine::Vec2 kAnswers[4] = {{260, 510}, {508, 510}, {260, 320}, {508, 320}};
inline constexpr float kAnswerSize = 72;
// Factors of the question, both ends included.
inline constexpr int kFactorMin = 2, kFactorMax = 9;

// The panel: one row a setting, its name left and its switch right; a tap
// anywhere on the row flips it.
inline constexpr float kRowTop = 700, kRowStep = 106;
inline constexpr float kRowLabelX = 100;
inline constexpr float kRowLabelSize = 44;
inline constexpr float kSwitchX = 580;
inline constexpr int kSwitchW = 170, kSwitchH = 112;

// The gear on the title screen, in the bottom right corner the title leaves
// free.
inline constexpr int kGearSize = 84;
inline constexpr engine::Vec2 kGear{706, 62};

}  // namespace grown_up_layout
