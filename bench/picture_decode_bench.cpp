// Decoding the loading screen's background (768x1024 RGB, the largest picture
// a start decodes) and a small RGBA sprite, three ways:
//   path 0: as the game does (our own decoder for 8-bit RGB and RGBA)
//   path 1: libpng, as every other kind of PNG is decoded
//   path 2: naive: cairo's own reader (RGB comes out as RGB24, copied to ARGB32)
// Each iteration checks the file as a load does, then decodes it.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/picture_cache.h"
#include "engine/services/png_file.h"
#include "tests/support/cairo_argb.h"

namespace {

std::string readAsset(const char* name) {
    std::ifstream in(std::string(MANDAP_ASSET_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Reader {
    const std::string& bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int n) {
    auto* r = static_cast<Reader*>(closure);
    if (n > r->bytes.size() - r->at) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodeWithCairo(const std::string& bytes) {
    Reader reader{bytes};
    return asArgb(cairo_image_surface_create_from_png_stream(readBytes, &reader));
}

void decode(benchmark::State& state, const char* name) {
    const std::string bytes = readAsset(name);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (auto _ : state) {
        cairo_surface_t* surface = nullptr;
        if (state.range(0) == 2) {
            surface = decodeWithCairo(bytes);
        } else {
            engine::png::Layout layout;
            std::string error;
            if (!engine::png::check(data, bytes.size(), engine::kMaxPictureSide, layout, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            layout.plain = layout.plain && state.range(0) == 0;
            surface = engine::png::decode(data, bytes.size(), layout, error);
        }
        if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            state.SkipWithError("decoding failed");
            return;
        }
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
    }
}

void BM_DecodeBackground(benchmark::State& state) {
    decode(state, "lumo_loading_bg.png");
}
BENCHMARK(BM_DecodeBackground)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_DecodeSprite(benchmark::State& state) {
    decode(state, "lumo_loading_bg6.png");
}
BENCHMARK(BM_DecodeSprite)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
