#pragma once
// Writes a short sine tone as an MP3 file, so sound tests play a real file
// without depending on the generated assets.

#include <string>

// A mono tone of `seconds` at 44.1 kHz; false when LAME fails.
bool writeToneMp3(const std::string& file, double seconds, double hertz = 440.0);
