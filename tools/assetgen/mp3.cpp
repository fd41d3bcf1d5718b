// MP3 encoding of the sound kit's signals through libmp3lame.
#include <lame/lame.h>

#include <memory>
#include <stdexcept>

#include "tools/assetgen/sound.h"

namespace assetgen {

// Encodes one mono signal at a constant bit rate and returns the whole file. The order matters:
// settings, encode, flush, then the tag, whose contents are complete only once all audio is
// encoded.
Bytes encodeMp3(const Signal& s, int kbps) {
    if (s.samples.empty()) throw std::runtime_error("a sound with no samples");
    // The pointer closes LAME on every way out, the throws included.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("LAME failed to start");
    lame_set_in_samplerate(gf.get(), s.rate);
    lame_set_out_samplerate(gf.get(), s.rate);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 2);
    // Reserves a frame at the start of the stream, filled in at the end. With automatic ID3 tags
    // off, that frame begins at byte 0.
    lame_set_bWriteVbrTag(gf.get(), 1);
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("LAME rejected the settings");

    // The worst case from lame.h: 1.25 * samples + 7200.
    std::vector<unsigned char> out(s.samples.size() * 5 / 4 + 7200);
    // With one channel the right-hand buffer is not used, so the same one is passed twice. This
    // call takes full scale as -1 to 1.
    int n = lame_encode_buffer_ieee_float(gf.get(), s.samples.data(), s.samples.data(),
                                          static_cast<int>(s.samples.size()), out.data(),
                                          static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("LAME failed to encode (" + std::to_string(n) + ")");
    size_t used = static_cast<size_t>(n);
    // The flush needs 7200 bytes of room of its own after what is already encoded.
    out.resize(used + 7200);
    n = lame_encode_flush(gf.get(), out.data() + used, static_cast<int>(out.size() - used));
    if (n < 0) throw std::runtime_error("LAME failed to flush (" + std::to_string(n) + ")");
    used += static_cast<size_t>(n);
    out.resize(used);

    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    // LAME returns 0 on failure and the size it needs when the buffer is too small.
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > used)
        throw std::runtime_error("LAME gave no usable tag frame");
    std::copy(tag, tag + tagSize, out.begin());
    return Bytes(out.begin(), out.end());
}

void addSound(Registry& registry, std::string name, int kbps, std::function<Signal()> make) {
    registry.add(std::move(name),
                 [kbps, make = std::move(make)] { return encodeMp3(make(), kbps); });
}

}  // namespace assetgen
