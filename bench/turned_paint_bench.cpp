// The turned paint on its own: the title's "more games" rays (260x260, most
// of their corners and the gaps between the rays clear) turned a frame's step
// further (3 degrees) on every iteration and painted with OVER onto a
// 768x1024 frame, inside the box the frame draws again around them, as the
// title does sixty times a second. Argument "how": 0 the machine's fastest
// code (AVX2 here), 1 the portable code (the phone's build), 2 cairo's own
// bilinear paint, 3 the fastest code over the whole picture, not only where
// its content lies, 4 the vector code every x86-64 machine has (SSE2).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/render/content_extent.h"
#include "engine/render/turned_paint.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"

namespace {

using namespace engine;

void turnedRays(benchmark::State& state) {
    setAssetRoot(MANDAP_ASSET_DIR);
    PicturePtr rays = loadPicture("moreGame_btnRays.png");
    if (!rays || !rays->surface()) {
        state.SkipWithError("no moreGame_btnRays.png in the assets");
        return;
    }
    cairo_surface_t* source = rays->surface();
    const int w = rays->width, h = rays->height;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0.8, 0.4, 0.3);
    cairo_paint(cr);
    // About where the badge stands on the title, off the pixel grid.
    const double cx = 659.3, cy = 644.6;
    const int box0x = static_cast<int>(cx) - 200, box0y = static_cast<int>(cy) - 200;
    const PixelBox box{box0x, box0y, box0x + 400, box0y + 400};
    const int how = static_cast<int>(state.range(0));
    cairo_surface_flush(source);
    const ContentExtent extent = stillContentExtent(source);
    const TurnedSource src{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(source)),
                           w, h, cairo_image_surface_get_stride(source) / 4,
                           how == 3 ? nullptr : &extent};
    const TurnedTarget dst{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(frame)), 768,
                           1024, cairo_image_surface_get_stride(frame) / 4};
    // The window's frames come 16 ms apart and the process sleeps between
    // them: argument "asleep" 1 sleeps that long before each paint, which then
    // starts with the caches and the core as the window finds them.
    const bool asleep = state.range(1) != 0;
    double degrees = 0;
    for (auto _ : state) {
        if (asleep) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            state.ResumeTiming();
        }
        degrees -= 3;
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, cx, cy);
        cairo_matrix_rotate(&m, degrees * M_PI / 180.0);
        cairo_matrix_translate(&m, -w / 2.0, -h / 2.0);
        if (how == 2) {
            cairo_save(cr);
            cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            cairo_clip(cr);
            cairo_set_matrix(cr, &m);
            cairo_set_source_surface(cr, source, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_flush(frame);
        } else {
            paintTurnedPixels(src, dst, m, 255, false, box,
                              how == 1   ? TurnedCode::PORTABLE
                              : how == 4 ? TurnedCode::SSE2
                                         : TurnedCode::FASTEST);
        }
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
}
BENCHMARK(turnedRays)
    ->ArgNames({"how", "asleep"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0}})
    ->Unit(benchmark::kMicrosecond);
// Asleep, a fixed count: the sleeps are not timed but still take their time.
BENCHMARK(turnedRays)
    ->ArgNames({"how", "asleep"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}})
    ->Iterations(150)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
