#pragma once
// The easing curves (Robert Penner's formulas) as plain functions of t in [0, 1].

namespace engine::easing {

float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// period: the length of one oscillation, as a fraction of the duration.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);

}  // namespace engine::easing
