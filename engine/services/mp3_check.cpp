/*
 * Judges whether a sound file is whole by walking its MPEG frames: each header gives its frame's
 * length, and the next header must start exactly where that length ends. soundFileProblem resolves
 * the asset name and sorts out files that are missing or not regular, checkMp3File loads the whole
 * file into memory, and checkMp3Frames does the walk with frameLength. The reason for a failure
 * travels up in `why` and ends in the log line. Only headers are looked at, so damaged audio
 * inside a frame of the right length goes unnoticed.
 */
#include "engine/services/mp3_check.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "engine/services/assets.h"

namespace engine {
namespace {

constexpr size_t kId3v2Header = 10;
constexpr size_t kId3v1Tag = 128;

// The length in bytes of the frame whose header starts at p (four bytes
// there), 0 for a header of free bitrate (its length is not in it), -1 when
// the bytes are not a frame header.
long frameLength(const unsigned char* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return -1;
    const int version = (p[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 3 layer I, 2 layer II, 1 layer III
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
    // Reserved values have to go before the tables are read: layer 0 would index row 3 of three,
    // bitrate 15 column 15 of fifteen, and rate 3 a fourth sample rate.
    if (version == 1 || layer == 0 || bitrateIndex == 15 || rateIndex == 3) return -1;
    if (bitrateIndex == 0) return 0;
    static const int kKbps[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const long kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const long rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const long bitrate = kKbps[mpeg1 ? 0 : 1][3 - layer][bitrateIndex] * 1000L;
    if (layer == 3) return (12 * bitrate / rate + pad) * 4;
    const long perSample = (layer == 1 && !mpeg1) ? 72 : 144;
    // MPEG-1 layer III at 128 kbps and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418
    // with the padding bit. The shortest frame the tables allow is 24 bytes, so the walk moves
    // forward on every frame.
    return perSample * bitrate / rate + pad;
}

}  // namespace

bool checkMp3Frames(const unsigned char* data, size_t size, std::string& why) {
    size_t pos = 0;
    if (size >= 3 && size < kId3v2Header && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        why = "its ID3 tag runs past the end of the file";
        return false;
    }
    if (size >= kId3v2Header && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The tag's size is "synchsafe": seven bits a byte.
        const size_t body = (size_t(data[6] & 0x7f) << 21) | (size_t(data[7] & 0x7f) << 14) |
                            (size_t(data[8] & 0x7f) << 7) | size_t(data[9] & 0x7f);
        const bool footer = (data[5] & 0x10) != 0;
        // The stored size leaves out the ten-byte header and the optional footer. Size bytes 0, 0,
        // 2, 1 mean a body of 2 * 128 + 1 = 257 bytes, so the frames start at byte 267, or at 277
        // with a footer.
        pos = kId3v2Header + body + (footer ? kId3v2Header : 0);
        if (pos > size) {
            why = "its ID3 tag runs past the end of the file";
            return false;
        }
    }
    size_t frames = 0;
    while (pos < size) {
        // The closing tag counts only when exactly 128 bytes are left; "TAG" anywhere else is
        // treated as a bad frame header.
        if (size - pos == kId3v1Tag && data[pos] == 'T' && data[pos + 1] == 'A' &&
            data[pos + 2] == 'G')
            break;
        // A tail of one to three bytes cannot hold a header and counts as no frame, which also
        // keeps frameLength from reading past the data.
        const long length = size - pos >= 4 ? frameLength(data + pos) : -1;
        if (length < 0) {
            if (frames == 0) {
                why = "not an MP3";
            } else {
                why = "no MP3 frame at byte " + std::to_string(pos) + " of " +
                      std::to_string(size) + " (after " + std::to_string(frames) + " frames)";
            }
            return false;
        }
        // A free-bitrate stream gives no lengths to follow; what was seen is
        // all that can be checked.
        if (length == 0) return true;
        // Comparing with what is left, not adding to pos, keeps pos <= size, so size - pos cannot
        // wrap around.
        if (static_cast<size_t>(length) > size - pos) {
            why = "frames stop short: frame " + std::to_string(frames + 1) + " at byte " +
                  std::to_string(pos) + " needs " + std::to_string(length) + " bytes, " +
                  std::to_string(size - pos) + " are left";
            return false;
        }
        pos += static_cast<size_t>(length);
        ++frames;
    }
    // Reached with no frames when the data is empty, or holds nothing but tags.
    if (frames == 0) {
        why = "no MP3 frames";
        return false;
    }
    return true;
}

bool checkMp3File(const std::string& path, std::string& why) {
    std::error_code ec;
    const auto total = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot read " + path + " (" + ec.message() + ")";
        return false;
    }
    if (total > kMaxSoundFileBytes) {
        why = "larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB";
        return false;
    }
    try {
        std::vector<unsigned char> bytes(static_cast<size_t>(total));
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that shrank after its size was taken. An empty file gets through
        // here and is refused by checkMp3Frames.
        if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
            why = "cannot read " + path;
            return false;
        }
        return checkMp3Frames(bytes.data(), bytes.size(), why);
    } catch (const std::bad_alloc&) {
        why = "out of memory reading " + std::to_string(total) + " bytes";
        return false;
    }
}

std::string soundFileProblem(const std::string& file, const std::string& kind) {
    const std::string path = assetPath(file);
    std::string why;
    switch (regularFileProblem(path, &why)) {
        case FileProblem::missing:
            // Music too: "sound missing" is what the game's checks look for.
            return "sound missing: " + file + " (" + why + ")";
        case FileProblem::unreadable:
            return kind + " unreadable: " + file + " (" + why + ")";
        case FileProblem::none:
            break;
    }
    if (!checkMp3File(path, why)) return kind + " unreadable: " + file + " (" + why + ")";
    return {};
}

}  // namespace engine
