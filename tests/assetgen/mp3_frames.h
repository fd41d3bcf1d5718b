#pragma once
// Reads the frame headers and the LAME tag of an MP3 file, so tests can tell
// its exact playing length without a decoder.

#include <cstddef>
#include <optional>
#include <string>

namespace assetgen_test {

struct Mp3Info {
    int sampleRate = 0;
    int frames = 0;  // audio frames, the tag frame excluded
    int samplesPerFrame = 0;
    bool hasLameTag = false;
    int encoderDelay = 0, padding = 0;

    // What a gapless decoder plays.
    long playedSamples() const { return long(frames) * samplesPerFrame - encoderDelay - padding; }
    double seconds() const { return double(playedSamples()) / sampleRate; }
};

// Empty when the data is not a clean run of MPEG audio layer III frames.
std::optional<Mp3Info> readMp3(const std::string& data);

}  // namespace assetgen_test
