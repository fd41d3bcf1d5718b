/*
 * Computes the easing curves from progress t. They run from 0 to 1 over the same range of t,
 * though the back and elastic ones go outside it on the way.
 */
#include "engine/actions/easing.h"

#include <cmath>

namespace engine::easing {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: backIn dips to about -0.1 near t = 0.42, and backOut
// mirrors it above 1.
constexpr float kBack = 1.70158f;

}  // namespace

float backIn(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}

float backOut(float t) {
    t -= 1.0f;
    return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
}

float backInOut(float t) {
    const float s = kBack * 1.525f;
    t *= 2.0f;
    // Each half is a back curve at half size; both give 0.5 at the middle, so they join without a
    // jump.
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375, so each
// bounce is a quarter as deep as the last.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

float elasticIn(float t, float period) {
    // The formula misses 0 here by up to 2^-10, so the ends are returned directly.
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = period / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float exponentialIn(float t) {
    // The power alone would give about 0.001 at t = 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

}  // namespace engine::easing
