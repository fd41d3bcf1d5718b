/*
 * Checks the file behind a requested sound, then passes the request to RecordingAudio unchanged. A
 * failed check only logs, so the request goes through either way.
 */
#include "engine/services/silent_audio.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/services/assets.h"

namespace engine {

bool looksLikeMp3(const unsigned char* head, size_t size) {
    if (size >= 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    if (size < 2 || head[0] != 0xff || (head[1] & 0xe0) != 0xe0) return false;
    // Version bits 01 and layer bits 00 are reserved values. For example, 0xfb gives version 3 and
    // layer 1, so it passes.
    bool knownVersion = ((head[1] >> 3) & 3) != 1;
    bool knownLayer = ((head[1] >> 1) & 3) != 0;
    return knownVersion && knownLayer;
}

void SilentAudio::check(const std::string& file, const char* kind) {
    // Inserted before the checks, so music and effects sharing a name get one look between them.
    if (!checked_.insert(file).second) return;
    std::string path = assetPath(file);
    if (!assetExists(file)) {
        log("sound missing: " + file + " (no file " + path + ")");
        return;
    }
    unsigned char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // Passing the count actually read makes an empty or unopenable file fail as too short.
    if (!looksLikeMp3(head, static_cast<size_t>(in.gcount())))
        log(std::string(kind) + " unreadable: " + file + " (not an MP3)");
}

void SilentAudio::playMusic(const std::string& file, bool loop) {
    check(file, "music");
    RecordingAudio::playMusic(file, loop);
}

unsigned SilentAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    check(file, "sound");
    return RecordingAudio::playEffect(file, loop, pitch, pan, gain);
}

}  // namespace engine
