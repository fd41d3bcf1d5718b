// A kept copy painted again inside the box a frame draws again, as the title
// lays down its background and the pictures over it under the badge's turning
// rays sixty times a second, onto a 768x1024 frame through a 243x244 box at
// the frame's right edge. Argument "picture": 0 an opaque 768x1024 background
// (its last column soft, as the filter leaves it), 1 a 240x240 disc with a
// soft rim and clear corners (a badge, a button) inside the box. "how": 0 our
// own rows (only where the copy is not clear, its opaque runs copied), 1
// cairo's paint (SOURCE where the copy is opaque, as the kept copies were
// painted before, OVER elsewhere). "asleep" 1 sleeps 16 ms (untimed) before
// each paint, as the window does between frames, so the paint starts with
// cold caches.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/render/pixel_rows.h"

namespace {

using namespace engine;

void keptCopy(benchmark::State& state) {
    const bool disc = state.range(0) != 0;
    const int how = static_cast<int>(state.range(1));
    const bool asleep = state.range(2) != 0;
    const int x0 = 525, y0 = 510, x1 = 768, y1 = 754;
    const int cw = disc ? 240 : 768, ch = disc ? 240 : 1024;
    const int cx = disc ? x0 + 1 : 0, cy = disc ? y0 + 2 : 0;  // where the copy lands
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    cairo_t* pc = cairo_create(copy);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, cw, ch);
    cairo_pattern_add_color_stop_rgb(ramp, 0, 0.9, 0.5, 0.2);
    cairo_pattern_add_color_stop_rgb(ramp, 1, 0.3, 0.1, 0.6);
    cairo_set_source(pc, ramp);
    if (disc) {
        cairo_arc(pc, cw / 2.0, ch / 2.0, cw / 2.0 - 0.5, 0, 2 * M_PI);
        cairo_fill(pc);
    } else {
        cairo_paint(pc);
        cairo_set_operator(pc, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(pc, 0.4, 0.2, 0.1, 0.6);
        cairo_rectangle(pc, cw - 1, 0, 1, ch);
        cairo_fill(pc);
    }
    cairo_pattern_destroy(ramp);
    cairo_destroy(pc);
    cairo_surface_flush(copy);
    const auto* src = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(copy));
    const size_t srcStride = static_cast<size_t>(cairo_image_surface_get_stride(copy)) / 4;
    auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(frame));
    const size_t dstStride = static_cast<size_t>(cairo_image_surface_get_stride(frame)) / 4;
    const std::vector<RowSpan> spans = findRowSpans(src, srcStride, cw, ch);
    // The box on the copy and on the frame.
    const int bx0 = std::max(x0, cx), by0 = std::max(y0, cy);
    const int bx1 = std::min(x1, cx + cw), by1 = std::min(y1, cy + ch);
    const RowBlock block{src + static_cast<size_t>(by0 - cy) * srcStride + (bx0 - cx),
                         srcStride,
                         dst + static_cast<size_t>(by0) * dstStride + bx0,
                         dstStride,
                         bx1 - bx0,
                         by1 - by0};
    cairo_t* cr = cairo_create(frame);
    for (auto _ : state) {
        if (asleep) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            state.ResumeTiming();
        }
        if (how == 0) {
            paintRows(block, false, spans.data() + (by0 - cy), bx0 - cx);
        } else {
            auto paintBox = [&](int a0, int b0, int a1, int b1, cairo_operator_t op) {
                if (a0 >= a1 || b0 >= b1) return;
                cairo_save(cr);
                cairo_rectangle(cr, a0, b0, a1 - a0, b1 - b0);
                cairo_clip(cr);
                cairo_set_source_surface(cr, copy, cx, cy);
                cairo_set_operator(cr, op);
                cairo_paint(cr);
                cairo_restore(cr);
            };
            if (disc) {
                paintBox(x0, y0, x1, y1, CAIRO_OPERATOR_OVER);
            } else {
                paintBox(x0, y0, x1 - 1, y1, CAIRO_OPERATOR_SOURCE);
                paintBox(x1 - 1, y0, x1, y1, CAIRO_OPERATOR_OVER);
            }
            cairo_surface_flush(frame);
        }
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
    cairo_surface_destroy(copy);
}
BENCHMARK(keptCopy)
    ->ArgNames({"picture", "how", "asleep"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0}})
    ->Unit(benchmark::kMicrosecond);
// Asleep, a fixed count: the sleeps are not timed but still take their time.
BENCHMARK(keptCopy)
    ->ArgNames({"picture", "how", "asleep"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1}})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
