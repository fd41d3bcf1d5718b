#pragma once
// The sound kit: a few voices (sine, triangle, plucked string, bell, drum),
// envelopes, sweeps, filtered noise, mixing and a tiny melody sequencer, all on
// mono float signals. Everything is deterministic: noise comes from fixed seeds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen {

inline constexpr int kMusicRate = 44100;
inline constexpr int kEffectRate = 22050;

struct Signal {
    int rate = kEffectRate;
    std::vector<float> samples;

    double seconds() const { return double(samples.size()) / rate; }
};

Signal silence(int rate, double seconds);

// Voices, at full scale before any envelope.
Signal sine(int rate, double freq, double seconds, double phase = 0);
Signal triangle(int rate, double freq, double seconds);
// A sine gliding exponentially from f0 to f1 over its length.
Signal chirp(int rate, double f0, double f1, double seconds);
Signal noise(int rate, double seconds, uint32_t seed);
// Karplus-Strong plucked string; brightness 0..1 keeps more of the overtones,
// sustain 0..1 how slowly it dies away.
Signal pluck(int rate, double freq, double seconds, double brightness, double sustain,
             uint32_t seed);
// A struck bell or chime: inharmonic partials with their own decays.
Signal bell(int rate, double freq, double seconds);
// A tuned drum head whose pitch drops from f0 to f1, as a tabla's bayan does.
Signal drum(int rate, double f0, double f1, double seconds, double decay);

// Envelopes, in place.
void percussive(Signal& s, double attack, double decayTau);
void adsr(Signal& s, double attack, double decay, double sustain, double release);
void fadeOut(Signal& s, double seconds);

// Filters, in place (RBJ biquads and a one-pole).
void lowpass(Signal& s, double cutoff, double q = 0.707);
void highpass(Signal& s, double cutoff, double q = 0.707);
void bandpass(Signal& s, double centre, double q);

void gain(Signal& s, double g);
// Adds `voice` into `into` at `at` seconds; with `wrap` a tail running past the
// end comes round to the start, so a loop has no seam.
void mixInto(Signal& into, const Signal& voice, double at, double g = 1, bool wrap = false);
// Scales to the given peak and rounds off the loudest moments gently.
void master(Signal& s, double peak);

// The frequency of a note `semitones` away from `tonic`.
double noteFreq(double tonic, double semitones);

struct Note {
    double beat;       // start, in beats
    double beats;      // length, in beats
    double semitones;  // from the tonic
    double velocity = 1;
};

using Voice = std::function<Signal(double freq, double seconds, double velocity)>;

// Plays `notes` with `voice` into `into` at `bpm`, wrapping tails for loops.
void sequence(Signal& into, double bpm, double tonic, const std::vector<Note>& notes,
              const Voice& voice, double g = 1, bool wrap = false);

// MP3 in memory through LAME, with the LAME tag written over the first frame
// so decoders trim the encoder's delay and padding.
Bytes encodeMp3(const Signal& s, int kbps);

void addSound(Registry& registry, std::string name, int kbps, std::function<Signal()> make);

}  // namespace assetgen
