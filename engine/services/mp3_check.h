#pragma once
// The check a sound file gets when it is first played: its MPEG audio frames
// followed from the first byte to the last, so a file cut short is named at
// load instead of going quiet part way through.

#include <cstddef>
#include <string>

namespace engine {

// A sound file bigger than this is not one of ours (the game's longest music
// is a few hundred kilobytes).
constexpr size_t kMaxSoundFileBytes = 32u << 20;

// An optional ID3v2 tag, then whole MPEG audio frames to the end of the data,
// then an optional ID3v1 tag. False, with the reason in `why`, when the data
// is not an MP3, a frame runs past the end, or something else follows a frame.
bool checkMp3Frames(const unsigned char* data, size_t size, std::string& why);

// Reads the file at `path` (a regular file of at most kMaxSoundFileBytes) and
// checks its frames. False, with the reason in `why`.
bool checkMp3File(const std::string& path, std::string& why);

// The log line for a sound asset that cannot be played ("sound missing: ...",
// for music too, "music unreadable: ..."; `kind` is "sound" or "music"), or
// empty when the file is a whole MP3. Both audio implementations word their
// reports with it.
std::string soundFileProblem(const std::string& file, const std::string& kind);

}  // namespace engine
