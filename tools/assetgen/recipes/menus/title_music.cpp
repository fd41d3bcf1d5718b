// The title screen's music "bg.mp3": a brisk festive tune in G, a bright bell
// melody with a plucked echo over a dholak groove, eight bars that loop without
// a seam. Livelier than the game's main loop, so the title has its own voice.
#include <cmath>
#include <vector>

#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

constexpr double kBpm = 120;
constexpr int kBeats = 32;      // eight bars of four: 16 s
constexpr double kSa = 392.00;  // G4

// A dancing line in the Bilawal scale (major), with a call and its answer.
const std::vector<Note> kTune = {
    {0, 0.5, 0},    {0.5, 0.5, 4},  {1, 0.5, 7},    {1.5, 0.5, 9}, {2, 1, 7},      {3, 0.5, 4},
    {3.5, 0.5, 5},  {4, 0.5, 4},    {4.5, 0.5, 2},  {5, 1, 0},     {6, 2, 2},      {8, 0.5, 4},
    {8.5, 0.5, 7},  {9, 0.5, 9},    {9.5, 0.5, 12}, {10, 1, 11},   {11, 1, 9},     {12, 0.5, 7},
    {12.5, 0.5, 9}, {13, 0.5, 7},   {13.5, 0.5, 4}, {14, 2, 7},    {16, 0.5, 12},  {16.5, 0.5, 11},
    {17, 0.5, 9},   {17.5, 0.5, 7}, {18, 1, 9},     {19, 1, 12},   {20, 0.5, 11},  {20.5, 0.5, 9},
    {21, 0.5, 7},   {21.5, 0.5, 5}, {22, 2, 4},     {24, 0.5, 2},  {24.5, 0.5, 4}, {25, 0.5, 5},
    {25.5, 0.5, 7}, {26, 1, 9},     {27, 1, 7},     {28, 0.5, 4},  {28.5, 0.5, 2}, {29, 1, -1},
    {30, 2, 0},
};

Signal bellLead(double freq, double seconds, double) {
    Signal s = bell(kMusicRate, freq, std::max(seconds, 0.4) + 0.5);
    Signal echo = pluck(kMusicRate, freq, std::max(seconds, 0.4) + 0.4, 0.7, 0.7,
                        static_cast<uint32_t>(freq) + 3);
    mixInto(s, echo, 0.02, 0.5);
    return s;
}

// Bass on the root and fifth, one note a beat, a little bounce.
Signal bass(double seconds) {
    Signal s = silence(kMusicRate, seconds);
    const double beat = 60.0 / kBpm;
    const double roots[] = {-24, -17, -24, -17, -19, -12, -22, -15};
    for (int b = 0; b < kBeats; ++b) {
        Signal n = pluck(kMusicRate, noteFreq(kSa, roots[(b / 4) % 2 * 4 + b % 4]), 0.5, 0.4, 0.6,
                         200 + b);
        lowpass(n, 900);
        mixInto(s, n, b * beat, 0.55, true);
    }
    return s;
}

// Dholak: a deep thump on the beat, a slap on the off-beats, a roll at each bar's end.
Signal dholak(double seconds) {
    Signal s = silence(kMusicRate, seconds);
    const double sixteenth = 15.0 / kBpm;
    for (int i = 0; i < kBeats * 4; ++i) {
        const double t = i * sixteenth;
        const int step = i % 16;
        const uint32_t seed = static_cast<uint32_t>(i) + 500;
        if (step % 4 == 0) {
            Signal d = drum(kMusicRate, 150, 90, 0.35, 0.12);
            mixInto(s, d, t, step == 0 ? 1.0 : 0.75, true);
        }
        if (step == 6 || step == 10 || step == 14 || step >= 13) {
            Signal slap = noise(kMusicRate, 0.06, seed);
            bandpass(slap, 1700, 2);
            percussive(slap, 0.0005, step >= 13 ? 0.012 : 0.02);
            Signal tone = sine(kMusicRate, 420, 0.1);
            percussive(tone, 0.001, 0.03);
            mixInto(slap, tone, 0, 0.6);
            mixInto(s, slap, t, step >= 13 ? 0.45 : 0.7, true);
        }
        if (step == 2 || step == 8) {
            Signal jingle = noise(kMusicRate, 0.08, seed + 7);
            highpass(jingle, 7000);
            percussive(jingle, 0.001, 0.03);
            mixInto(s, jingle, t, 0.25, true);
        }
    }
    return s;
}

Signal titleMusic() {
    const double seconds = kBeats * 60.0 / kBpm;
    Signal s = silence(kMusicRate, seconds);
    mixInto(s, bass(seconds), 0, 0.6);
    mixInto(s, dholak(seconds), 0, 0.5);
    sequence(s, kBpm, kSa, kTune, bellLead, 0.45, true);
    master(s, 0.7);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addTitleMusic) {
    addSound(registry, "bg.mp3", 96, titleMusic);
}

}  // namespace assetgen
