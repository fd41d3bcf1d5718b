// The sound kit's promises that the music and effects stand on.
#include "tools/assetgen/sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mp3_frames.h"

using namespace assetgen;

TEST(Mp3, GaplessLengthIsTheSignalsLength) {
    for (int rate : {kEffectRate, kMusicRate}) {
        for (double seconds : {0.05, 0.5, 2.0}) {
            Signal s = sine(rate, 440, seconds);
            gain(s, 0.5);
            auto info = assetgen_test::readMp3(encodeMp3(s, 64));
            ASSERT_TRUE(info) << rate << " " << seconds;
            EXPECT_TRUE(info->hasLameTag);
            EXPECT_EQ(info->sampleRate, rate);
            // MP3 frames hold a fixed number of samples, so the encoder pads the signal; lengths
            // match exactly only when that delay and padding are counted off.
            EXPECT_EQ(info->playedSamples(), long(s.samples.size())) << rate << " " << seconds;
        }
    }
    EXPECT_THROW(encodeMp3(silence(kEffectRate, 0), 64), std::runtime_error);
}

TEST(SoundKit, WrappedMixComesRoundToTheStart) {
    Signal loop = silence(1000, 1.0);
    Signal blip = silence(1000, 0.2);
    for (float& v : blip.samples) v = 1;
    // The 200-sample blip starts at sample 900, so its second half wraps onto samples 0 to 99.
    // That makes 950 and 50 read 1 while 150 stays 0.
    mixInto(loop, blip, 0.9, 1, true);
    EXPECT_EQ(loop.samples[950], 1);
    EXPECT_EQ(loop.samples[50], 1);
    EXPECT_EQ(loop.samples[150], 0);
    Signal cut = silence(1000, 1.0);
    mixInto(cut, blip, 0.9, 1, false);
    EXPECT_EQ(cut.samples[50], 0);
}

// The period by autocorrelation around the expected one, refined between lags.
double measuredFreq(const Signal& s, double expected, size_t from, size_t count) {
    const double period = s.rate / expected;
    // Reads s.samples[i + lag] without a check, so the signal must run past from + count by the
    // largest lag tried.
    auto corr = [&](int lag) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += s.samples[i] * s.samples[i + lag];
        return sum;
    };
    int best = 0;
    double bestValue = -1e30;
    // Staying within 0.8 to 1.25 periods keeps out lag 0 and the double period, which would match
    // just as well.
    for (int lag = int(period * 0.8); lag <= int(period * 1.25) + 1; ++lag)
        if (double c = corr(lag); c > bestValue) bestValue = c, best = lag;
    const double l = corr(best - 1), m = bestValue, r = corr(best + 1);
    // Vertex of the parabola through the three values: l = 6, m = 10, r = 8 gives 0.5 * -2 / -6,
    // about 0.17 towards r.
    const double shift = 0.5 * (l - r) / (l - 2 * m + r);
    return s.rate / (best + shift);
}

TEST(SoundKit, PluckIsInTuneAndDecays) {
    // High notes depend on the fractional part of the delay line, which a
    // plain integer line would put a quarter-tone off.
    for (double freq : {146.83, 587.33, 1174.66, 2349.32}) {
        Signal s = pluck(kMusicRate, freq, 1.0, 0.85, 0.8, 5);
        EXPECT_NEAR(measuredFreq(s, freq, 4000, 4000), freq, freq * 0.004) << freq;
        double early = 0, late = 0;
        // The late window ends at sample 41999, so the one-second note needs a rate of at least
        // 42000.
        for (size_t i = 0; i < 2000; ++i) {
            early += std::abs(s.samples[i + 1000]);
            late += std::abs(s.samples[i + 40000]);
        }
        EXPECT_LT(late, early * 0.8) << freq;
    }
}
