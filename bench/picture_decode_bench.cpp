// Decoding the loading screen's background (768x1024 RGB, the largest picture
// a start decodes) and a small RGBA sprite, three ways:
//   path 0: as the game does (our own decoder for 8-bit RGB and RGBA)
//   path 1: libpng, as every other kind of PNG is decoded
//   path 2: naive: cairo's own reader (RGB comes out as RGB24, copied to ARGB32)
//   path 3: libspng into RGBA8, then premultiplied into ARGB32 as a load must
// Each iteration checks the file as a load does, then decodes it.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <spng.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/picture_cache.h"
#include "engine/services/png_file.h"
#include "tests/support/cairo_argb.h"
#include "tests/support/png_bytes.h"

namespace {

std::string readAsset(const char* name) {
    std::ifstream in(std::string(MANDAP_ASSET_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

cairo_surface_t* decodeWithCairo(const std::string& bytes) {
    return asArgb(decodePngBytes(bytes));
}

// What a switch to libspng would cost: its RGBA8 rows premultiplied into the
// surface, with cairo's rounding, as our own decoder does in its last pass.
cairo_surface_t* decodeWithSpng(const std::string& bytes) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return nullptr;
    spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    size_t size = 0;
    cairo_surface_t* surface = nullptr;
    if (spng_get_ihdr(ctx, &ihdr) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(ihdr.width),
                                             static_cast<int>(ihdr.height));
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        if (spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_PROGRESSIVE) == 0) {
            for (uint32_t y = 0; y < ihdr.height; ++y) {
                unsigned char* row = pixels + static_cast<size_t>(y) * stride;
                if (spng_decode_row(ctx, row, static_cast<size_t>(ihdr.width) * 4) != 0 &&
                    y + 1 < ihdr.height)
                    break;
                auto* out = reinterpret_cast<uint32_t*>(row);
                for (uint32_t x = 0; x < ihdr.width; ++x) {
                    uint32_t r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2],
                             a = row[4 * x + 3];
                    if (a != 0xff) {
                        auto pm = [a](uint32_t c) {
                            uint32_t t = a * c + 0x80;
                            return (t + (t >> 8)) >> 8;
                        };
                        r = pm(r), g = pm(g), b = pm(b);
                    }
                    out[x] = a << 24 | r << 16 | g << 8 | b;
                }
            }
            cairo_surface_mark_dirty(surface);
        }
    }
    spng_ctx_free(ctx);
    return surface;
}

void decode(benchmark::State& state, const char* name) {
    const std::string bytes = readAsset(name);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (auto _ : state) {
        cairo_surface_t* surface = nullptr;
        if (state.range(0) == 2) {
            surface = decodeWithCairo(bytes);
        } else if (state.range(0) == 3) {
            surface = decodeWithSpng(bytes);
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
BENCHMARK(BM_DecodeBackground)->ArgName("path")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DecodeSprite(benchmark::State& state) {
    decode(state, "lumo_loading_bg6.png");
}
BENCHMARK(BM_DecodeSprite)->ArgName("path")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
