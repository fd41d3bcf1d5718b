// Fuzzes picture decoding from memory: the checks made when a file is loaded,
// both decoders (our own for 8-bit RGB and RGBA, libpng for the rest) and the
// conversion to premultiplied ARGB. Every input is decoded twice: as it is,
// and with each chunk's CRC and the image data's Adler-32 made right, since a
// mutation nearly always breaks one of them and would stop at that check.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/picture_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

uint32_t be32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

void put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// When the first image data chunk holds a whole zlib stream, writes the
// Adler-32 of what it inflates to (at most a few megabytes) after it.
void mendAdler(unsigned char* body, size_t length) {
    if (length < 6) return;
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return;
    std::vector<unsigned char> out(1 << 16);
    uLong adler = adler32(0, nullptr, 0);
    z.next_in = body + 2;
    z.avail_in = static_cast<uInt>(length - 2);
    int status = Z_OK;
    for (size_t total = 0; status == Z_OK && total < (8u << 20);) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        size_t made = out.size() - z.avail_out;
        adler = adler32(adler, out.data(), static_cast<uInt>(made));
        total += made;
        if (made == 0 && status == Z_OK) break;
    }
    if (status == Z_STREAM_END && z.avail_in >= 4) put32(z.next_in, static_cast<uint32_t>(adler));
    inflateEnd(&z);
}

void mendChecksums(std::vector<unsigned char>& bytes) {
    bool firstData = true;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = be32(&bytes[at]);
        if (length + 12 > bytes.size() - at) return;
        unsigned char* type = &bytes[at + 4];
        if (firstData && std::memcmp(type, "IDAT", 4) == 0) {
            mendAdler(type + 4, static_cast<size_t>(length));
            firstData = false;
        }
        put32(type + 4 + length,
              static_cast<uint32_t>(crc32(0, type, static_cast<uInt>(length + 4))));
        at += 12 + static_cast<size_t>(length);
    }
}

void decode(const uint8_t* data, size_t size) {
    std::string error;
    engine::PicturePtr picture = engine::decodePng("fuzz.png", data, size, &error);
    if (picture) {
        fuzz::require(picture->width > 0 && picture->width <= engine::kMaxPictureSide &&
                          picture->height > 0 && picture->height <= engine::kMaxPictureSide,
                      "decoded size within the side limit");
        cairo_surface_t* surface = picture->surface();
        fuzz::require(surface && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
                          cairo_image_surface_get_width(surface) == picture->width &&
                          cairo_image_surface_get_height(surface) == picture->height,
                      "pictures are ARGB32 of their size");
    } else {
        fuzz::require(!error.empty(), "a refused picture says why");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decode(data, size);
    std::vector<unsigned char> mended(data, data + size);
    mendChecksums(mended);
    if (size > 0 && std::memcmp(mended.data(), data, size) != 0)
        decode(mended.data(), mended.size());
    return 0;
}
