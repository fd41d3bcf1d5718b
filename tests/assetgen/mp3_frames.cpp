/*
 * Walks an MP3 from its first byte to its last, one frame at a time, each header giving the size
 * that leads to the next. A leading tag frame supplies the encoder's delay and padding and is not
 * counted as audio. A bad header, a cut-off frame, a change of sample rate or leftover bytes make
 * the result empty.
 */
#include "mp3_frames.h"

#include <cstring>

namespace assetgen_test {

namespace {

struct Header {
    int rate, bitrate, samples, size;
    bool mpeg1, mono;
};

std::optional<Header> parseHeader(const unsigned char* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return std::nullopt;
    const int version = (p[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 1 is layer III
    if (version == 1 || layer != 1) return std::nullopt;
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
    // Free-format and reserved values are refused, as no frame size follows from them.
    if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    static const int kbpsV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbpsV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    Header h;
    h.mpeg1 = mpeg1;
    h.rate = rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    h.bitrate = (mpeg1 ? kbpsV1 : kbpsV2)[bitrateIndex] * 1000;
    h.samples = mpeg1 ? 1152 : 576;
    // At 44100 Hz and 128000 bit/s: 144 * 128000 / 44100 = 417 after rounding down, or 418 with
    // the padding byte.
    h.size = (h.samples / 8) * h.bitrate / h.rate + pad;
    h.mono = (p[3] >> 6) == 3;
    return h;
}

}  // namespace

std::optional<Mp3Info> readMp3(const std::string& data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    Mp3Info info;
    size_t pos = 0;
    bool first = true;
    while (pos + 4 <= n) {
        const std::optional<Header> h = parseHeader(bytes + pos);
        if (!h || pos + size_t(h->size) > n) return std::nullopt;
        if (first) {
            info.sampleRate = h->rate;
            info.samplesPerFrame = h->samples;
            // The tag sits after the side information of the first frame.
            const size_t side = h->mpeg1 ? (h->mono ? 17 : 32) : (h->mono ? 9 : 17);
            const size_t tag = pos + 4 + side;
            // The 160 bytes cover every read below: the optional fields end at most 120 bytes past
            // the tag, and the last byte used lies 23 beyond that.
            if (tag + 160 <= n && (std::memcmp(bytes + tag, "Info", 4) == 0 ||
                                   std::memcmp(bytes + tag, "Xing", 4) == 0)) {
                const int flags = bytes[tag + 7];
                const size_t lame = tag + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) +
                                    ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
                info.hasLameTag = std::memcmp(bytes + lame, "LAME", 4) == 0;
                const unsigned char* d = bytes + lame + 21;
                // Two 12-bit numbers share three bytes: 0x24 0x04 0x50 gives a delay of 0x240 =
                // 576 and a padding of 0x450 = 1104.
                info.encoderDelay = (d[0] << 4) | (d[1] >> 4);
                info.padding = ((d[1] & 0x0f) << 8) | d[2];
                first = false;
                pos += size_t(h->size);
                continue;
            }
        } else if (h->rate != info.sampleRate) {
            return std::nullopt;
        }
        first = false;
        ++info.frames;
        pos += size_t(h->size);
    }
    if (pos != n || info.frames == 0) return std::nullopt;
    return info;
}

}  // namespace assetgen_test
