/*
 * Synthesises sounds as buffers of float samples. Generators return a new Signal, while the
 * envelopes, filters and gain change one in place. mixInto and sequence add voices to a buffer
 * that must already have its full length, since neither makes it longer. Sums are not limited
 * along the way, so master belongs at the end, where it scales everything by the loudest sample.
 */
#include "tools/assetgen/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Rounds to the nearest sample, and turns a negative time into zero samples.
size_t sampleCount(int rate, double seconds) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * rate)));
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    // Filters in place and starts from zero history on every call, so a sound filtered in separate
    // pieces would not join up smoothly.
    void run(Signal& s) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& v : s.samples) {
            const double x = v;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            v = static_cast<float>(y);
        }
    }
};

// Coefficients from the RBJ audio-EQ cookbook.
Biquad rbj(int kind, int rate, double f, double q) {
    // Holds the frequency below half the sample rate, where the formulas break down: at a rate of
    // 44100 the limit is 19845. q must not be zero.
    const double w = kTau * std::min(f, rate * 0.45) / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    if (kind == 0) {  // low pass
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
    } else if (kind == 1) {  // high pass
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
    } else {  // band pass, 0 dB peak
        b0 = alpha, b1 = 0, b2 = -alpha;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here lets the loop in run leave that factor out.
    return {b0 / a0, b1 / a0, b2 / a0, -2 * cw / a0, (1 - alpha) / a0};
}

// A xorshift step. A state of zero would stay zero for good, which is why callers scramble their
// seed with an added constant, so that seed 0 works too.
uint32_t nextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

Signal silence(int rate, double seconds) {
    return {rate, std::vector<float>(sampleCount(rate, seconds), 0.0f)};
}

Signal sine(int rate, double freq, double seconds, double phase) {
    Signal s = silence(rate, seconds);
    for (size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<float>(std::sin(phase + kTau * freq * double(i) / rate));
    return s;
}

Signal triangle(int rate, double freq, double seconds) {
    Signal s = silence(rate, seconds);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        // The position within the cycle, from 0 up to 1. The wave starts at its peak: 0 gives 1,
        // 0.25 gives 0 and 0.5 gives -1.
        const double t = std::fmod(freq * double(i) / rate, 1.0);
        s.samples[i] = static_cast<float>(4 * std::abs(t - 0.5) - 1);
    }
    return s;
}

Signal chirp(int rate, double f0, double f1, double seconds) {
    Signal s = silence(rate, seconds);
    double phase = 0;
    const double n = std::max<double>(1, double(s.samples.size()));
    for (size_t i = 0; i < s.samples.size(); ++i) {
        // Glides by equal ratios, so from 100 to 400 the midpoint is 200. Both frequencies must be
        // above zero. The phase is summed step by step because the frequency changes with every
        // sample.
        const double f = f0 * std::pow(f1 / f0, double(i) / n);
        s.samples[i] = static_cast<float>(std::sin(phase));
        phase += kTau * f / rate;
    }
    return s;
}

Signal noise(int rate, double seconds, uint32_t seed) {
    Signal s = silence(rate, seconds);
    uint32_t state = seed * 747796405u + 2891336453u;
    for (float& v : s.samples) v = static_cast<float>(nextRandom(state) / 2147483648.0 - 1.0);
    return s;
}

Signal pluck(int rate, double freq, double seconds, double brightness, double sustain,
             uint32_t seed) {
    Signal s = silence(rate, seconds);
    // The averaging filter in the loop delays by (0.5 - brightness / 4) samples;
    // the rest of the period beyond whole samples is made up by a one-sample
    // all-pass, so high notes stay in tune.
    const double a = 0.5 + 0.25 * brightness;
    // At rate 44100, 440 Hz and brightness 0.5, the loop needs 100.23 - 0.375 = 99.85 samples: 99
    // whole ones and a fraction of 0.85, giving an all-pass coefficient of about 0.08.
    const double loop = rate / freq - (1 - a);
    size_t n = std::max<size_t>(2, static_cast<size_t>(loop));
    double frac = loop - double(n);
    // Borrows a whole sample when the fraction is tiny, as a fraction near 0 would push the
    // coefficient towards 1, where the all-pass rings.
    if (frac < 0.1 && n > 2) {
        --n;
        frac += 1;
    }
    const double ap = (1 - frac) / (1 + frac);
    std::vector<double> line(n);
    uint32_t state = seed * 2654435761u + 12345u;
    double smooth = 0;
    for (double& v : line) {
        const double r = nextRandom(state) / 2147483648.0 - 1.0;
        // Softens the starting noise. Brightness 1 leaves it as it is, while 0 moves only a
        // quarter of the way to each new value.
        smooth += (r - smooth) * (0.25 + 0.75 * brightness);
        v = smooth;
    }
    const double loss = 0.990 + 0.0099 * std::clamp(sustain, 0.0, 1.0);
    size_t idx = 0;
    double prev = 0, apX = 0, apY = 0;
    for (float& out : s.samples) {
        const double cur = line[idx];
        const double avg =
            loss * (cur * (0.5 + 0.25 * brightness) + prev * (0.5 - 0.25 * brightness));
        const double y = ap * avg + apX - ap * apY;
        apX = avg;
        apY = y;
        prev = cur;
        // The filtered value replaces the one just read and comes round again n samples later, a
        // little quieter each time.
        line[idx] = y;
        out = static_cast<float>(cur);
        idx = (idx + 1) % n;
    }
    return s;
}

Signal bell(int rate, double freq, double seconds) {
    Signal s = silence(rate, seconds);
    struct Partial {
        double ratio, amp, tau;
    };
    const Partial partials[] = {{1.0, 1.0, 0.9},
                                {2.0, 0.45, 0.5},
                                {2.76, 0.35, 0.35},
                                {5.4, 0.18, 0.18},
                                {8.93, 0.08, 0.09}};
    for (const Partial& p : partials) {
        // Skips partials too close to half the sample rate, which would otherwise fold back as
        // false tones.
        if (freq * p.ratio > rate * 0.45) continue;
        for (size_t i = 0; i < s.samples.size(); ++i) {
            const double t = double(i) / rate;
            s.samples[i] += static_cast<float>(p.amp * std::exp(-t / (p.tau * seconds)) *
                                               std::sin(kTau * freq * p.ratio * t));
        }
    }
    // The partials' amplitudes add up to 2.06, so halving brings the sum to about 1.
    gain(s, 0.5);
    percussive(s, 0.002, seconds);
    return s;
}

Signal drum(int rate, double f0, double f1, double seconds, double decay) {
    Signal s = chirp(rate, f0, f1, seconds);
    percussive(s, 0.002, decay);
    return s;
}

void percussive(Signal& s, double attack, double decayTau) {
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.rate;
        // With an attack of zero the first test is never true, so nothing is divided by zero. The
        // decay runs from the very start, including during the attack.
        const double env = (t < attack ? t / attack : 1.0) * std::exp(-t / decayTau);
        s.samples[i] *= static_cast<float>(env);
    }
}

void adsr(Signal& s, double attack, double decay, double sustain, double release) {
    const double total = s.seconds();
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.rate;
        double env;
        if (t < attack)
            env = t / attack;
        else if (t < attack + decay)
            env = 1 - (1 - sustain) * (t - attack) / decay;
        else
            env = sustain;
        const double untilEnd = total - t;
        // The release multiplies whatever stage is running, so a note too short to reach its
        // sustain still fades to its end.
        if (untilEnd < release) env *= untilEnd / release;
        s.samples[i] *= static_cast<float>(env);
    }
}

// Works backwards from the last sample, which becomes exactly zero. A fade longer than the sound
// covers all of it.
void fadeOut(Signal& s, double seconds) {
    const size_t n = std::min(s.samples.size(), sampleCount(s.rate, seconds));
    for (size_t i = 0; i < n; ++i)
        s.samples[s.samples.size() - 1 - i] *= static_cast<float>(double(i) / double(n));
}

void lowpass(Signal& s, double cutoff, double q) {
    rbj(0, s.rate, cutoff, q).run(s);
}
void highpass(Signal& s, double cutoff, double q) {
    rbj(1, s.rate, cutoff, q).run(s);
}
void bandpass(Signal& s, double centre, double q) {
    rbj(2, s.rate, centre, q).run(s);
}

void gain(Signal& s, double g) {
    for (float& v : s.samples) v = static_cast<float>(v * g);
}

// With wrap, a tail running past the end carries on from the start, so a loop repeats without a
// gap; otherwise it is cut off. Samples are added one for one, so both signals need the same rate.
void mixInto(Signal& into, const Signal& voice, double at, double g, bool wrap) {
    const size_t n = into.samples.size();
    if (n == 0) return;
    const size_t start = sampleCount(into.rate, at);
    for (size_t i = 0; i < voice.samples.size(); ++i) {
        size_t k = start + i;
        if (k >= n) {
            if (!wrap) break;
            k %= n;
        }
        into.samples[k] += static_cast<float>(voice.samples[i] * g);
    }
}

void master(Signal& s, double peak) {
    float maxAbs = 0;
    for (float v : s.samples) maxAbs = std::max(maxAbs, std::abs(v));
    // Silence is left alone, which also avoids dividing by zero.
    if (maxAbs <= 0) return;
    // Normalise a little hot and let tanh round the peaks off to `peak`.
    const double drive = 1.3 / maxAbs;
    // Makes the loudest sample land exactly on `peak`. One at half that level comes out at about
    // 0.66 of `peak`, so quiet parts gain.
    const double norm = peak / std::tanh(1.3);
    for (float& v : s.samples) v = static_cast<float>(norm * std::tanh(v * drive));
}

double noteFreq(double tonic, double semitones) {
    return tonic * std::pow(2.0, semitones / 12.0);
}

void sequence(Signal& into, double bpm, double tonic, const std::vector<Note>& notes,
              const Voice& voice, double g, bool wrap) {
    const double beat = 60.0 / bpm;
    for (const Note& n : notes) {
        // Velocity counts twice: the voice receives it and may change its tone, and the mix below
        // scales by it as well. At 120 bpm a beat lasts 0.5 seconds.
        const Signal v = voice(noteFreq(tonic, n.semitones), n.beats * beat, n.velocity);
        mixInto(into, v, n.beat * beat, g * n.velocity, wrap);
    }
}

}  // namespace assetgen
