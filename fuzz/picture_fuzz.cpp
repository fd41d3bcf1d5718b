// Fuzzes picture decoding from memory: the size check before decoding, the
// reader that feeds the PNG decoder, and the conversion to premultiplied ARGB.
#include <cstddef>
#include <cstdint>

#include "engine/services/picture_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::PicturePtr picture = engine::decodePng("fuzz.png", data, size, &error);
    if (picture) {
        fuzz::require(picture->width > 0 && picture->width <= engine::kMaxPictureSide &&
                          picture->height > 0 && picture->height <= engine::kMaxPictureSide,
                      "decoded size within the side limit");
        fuzz::require(cairo_image_surface_get_format(picture->surface()) == CAIRO_FORMAT_ARGB32,
                      "pictures are ARGB32");
    } else {
        fuzz::require(!error.empty(), "a refused picture says why");
    }
    return 0;
}
