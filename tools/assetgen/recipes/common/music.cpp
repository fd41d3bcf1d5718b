// The background music: a gentle plucked melody in D over a tanpura-like drone
// and a light tabla keherwa, eight bars that loop without a seam.
#include <cmath>
#include <vector>

#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

constexpr double kBpm = 100;
constexpr int kBeats = 32;      // eight bars of four: 19.2 s
constexpr double kSa = 293.66;  // D4, the tonic

// Semitones from Sa in the major pentatonic: Sa Re Ga Pa Dha.
const std::vector<Note> kMelody = {
    {0, 1, 7},      {1, 0.5, 9},     {1.5, 0.5, 7},   {2, 1, 4},     {3, 1, 2},
    {4, 0.5, 0},    {4.5, 0.5, 2},   {5, 1, 4},       {6, 2, 7},     {8, 1, 9},
    {9, 0.5, 12},   {9.5, 0.5, 9},   {10, 1, 7},      {11, 1, 4},    {12, 0.5, 2},
    {12.5, 0.5, 4}, {13, 1, 2},      {14, 2, 0},      {16, 0.5, 12}, {16.5, 0.5, 14},
    {17, 1, 12},    {18, 0.5, 9},    {18.5, 0.5, 12}, {19, 1, 9},    {20, 1, 7},
    {21, 0.5, 9},   {21.5, 0.5, 7},  {22, 2, 4},      {24, 0.5, 4},  {24.5, 0.5, 7},
    {25, 0.5, 9},   {25.5, 0.5, 12}, {26, 1, 14},     {27, 1, 12},   {28, 1, 9},
    {29, 0.5, 7},   {29.5, 0.5, 4},  {30, 2, 0},
};

// A sitar-ish pluck: a bright string with a quieter octave ringing in sympathy.
Signal lead(double freq, double seconds, double velocity) {
    const double len = std::max(seconds, 0.6) + 0.6;
    Signal s = pluck(kMusicRate, freq, len, 0.85, 0.8, static_cast<uint32_t>(freq));
    Signal octave = pluck(kMusicRate, freq * 2, len, 0.6, 0.6, static_cast<uint32_t>(freq) + 7);
    mixInto(s, octave, 0.004, 0.3);
    percussive(s, 0.003, 0.7);
    return s;
}

// The tanpura cycle Pa Sa Sa Sa(low), one string a beat, ringing long.
Signal drone(double seconds) {
    Signal s = silence(kMusicRate, seconds);
    const double beat = 60.0 / kBpm;
    const double strings[] = {noteFreq(kSa, -17), noteFreq(kSa, -12), noteFreq(kSa, -12),
                              noteFreq(kSa, -24)};
    for (int b = 0; b < kBeats; ++b) {
        Signal str = pluck(kMusicRate, strings[b % 4], 3.0, 0.5, 0.97, 100 + b % 4);
        lowpass(str, 1800);
        mixInto(s, str, b * beat, 0.35, true);
    }
    // A steady low hum under it all; whole cycles only, so the loop point is silent of clicks.
    const double hum = std::round(noteFreq(kSa, -24) * seconds) / seconds;
    Signal pad = sine(kMusicRate, hum, seconds);
    Signal fifth = sine(kMusicRate, std::round(hum * 1.5 * seconds) / seconds, seconds);
    mixInto(pad, fifth, 0, 0.5);
    mixInto(s, pad, 0, 0.08);
    return s;
}

// Keherwa, one stroke an eighth: Dha Ge Na Ti Na Ke Dhi Na.
Signal tabla(double seconds) {
    Signal s = silence(kMusicRate, seconds);
    const double eighth = 30.0 / kBpm;
    auto bayan = [](double level) {
        Signal d = drum(kMusicRate, 130, 78, 0.45, 0.16);
        gain(d, level);
        return d;
    };
    auto dayan = [](double level, double decay, uint32_t seed) {
        Signal d = sine(kMusicRate, kSa * 2, 0.3);
        Signal h = sine(kMusicRate, kSa * 2 * 2.02, 0.3);
        mixInto(d, h, 0, 0.35);
        percussive(d, 0.001, decay);
        Signal slap = noise(kMusicRate, 0.02, seed);
        bandpass(slap, 2500, 1.5);
        percussive(slap, 0.0005, 0.004);
        mixInto(d, slap, 0, 0.6);
        gain(d, level);
        return d;
    };
    for (int e = 0; e < kBeats * 2; ++e) {
        const int stroke = e % 8;
        const double t = e * eighth;
        const uint32_t seed = static_cast<uint32_t>(e);
        switch (stroke) {
            case 0:  // Dha
            case 6:  // Dhi
                mixInto(s, bayan(0.9), t, 1, true);
                mixInto(s, dayan(0.6, 0.12, seed), t, 1, true);
                break;
            case 1:
                mixInto(s, bayan(0.6), t, 1, true);
                break;  // Ge
            case 5: {   // Ke: a muted slap
                Signal k = noise(kMusicRate, 0.05, seed);
                lowpass(k, 900);
                percussive(k, 0.0005, 0.012);
                mixInto(s, k, t, 0.5, true);
                break;
            }
            default:
                mixInto(s, dayan(0.45, stroke == 3 ? 0.05 : 0.09, seed), t, 1, true);
        }
    }
    return s;
}

Signal backgroundMusic() {
    const double seconds = kBeats * 60.0 / kBpm;
    Signal s = silence(kMusicRate, seconds);
    mixInto(s, drone(seconds), 0, 0.8);
    mixInto(s, tabla(seconds), 0, 0.32);
    sequence(s, kBpm, kSa, kMelody, lead, 0.6, true);
    master(s, 0.7);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addMusic) {
    addSound(registry, "Bg_Sound.mp3", 96, backgroundMusic);
}

}  // namespace assetgen
