/*
 * Synthesises a sine wave as 16-bit mono samples, encodes it with LAME and writes the result to
 * disk. Each encoding step runs only if the one before succeeded, and the encoder is closed before
 * the outcome is acted on.
 */
#include "mp3_fixture.h"

#include <lame/lame.h>

#include <cmath>
#include <fstream>
#include <vector>

bool writeToneMp3(const std::string& file, double seconds, double hertz) {
    constexpr int kRate = 44100;
    const int samples = static_cast<int>(seconds * kRate);
    std::vector<short> pcm(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<size_t>(i)] =
            static_cast<short>(8000.0 * std::sin(2.0 * M_PI * hertz * i / kRate));

    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 7);
    bool ok = lame_init_params(lame) >= 0;

    // Room for the worst case, as noisy or short input can outgrow its bit rate: one second gives
    // 55125 + 7200 = 62325 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(samples) * 5 / 4 + 7200);
    int written = 0;
    if (ok) {
        written = lame_encode_buffer(lame, pcm.data(), pcm.data(), samples, mp3.data(),
                                     static_cast<int>(mp3.size()));
        ok = written >= 0;
    }
    if (ok) {
        // The flush appends the frames LAME still holds back, so it gets only the space left after
        // the bytes already written.
        int tail =
            lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
        ok = tail >= 0;
        written += tail;
    }
    if (ok) {
        // The tag frame over the first frame lets the decoder trim the padding.
        std::vector<unsigned char> tag(8192);
        size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
        if (tagSize > 0 && tagSize <= static_cast<size_t>(written))
            std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), mp3.begin());
    }
    lame_close(lame);
    if (!ok) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), written);
    return static_cast<bool>(out);
}
