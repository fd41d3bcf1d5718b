#pragma once
// Pictures drawn turned (rotated or skewed) are resampled again on every
// frame they move: the rays of a badge turning all the time, a speck of a
// particle spinning. This paints them with the bilinear filter in a fraction
// of the time of cairo's general transformed paint, and gives every target
// pixel a value that depends on that pixel alone, never on the clip, so a
// frame drawn again in part matches the same frame drawn whole.

#include <cairo.h>

#include <cstdint>

#include "engine/render/content_extent.h"
#include "engine/render/frame_damage.h"

namespace engine {

// Whether m turns or skews what it draws (beyond rounding), which is what this
// paint is for.
bool isTurned(const cairo_matrix_t& m);

// Whether an axis of an upright paint with this scale and offset is drawn
// unscaled on whole pixels, so the bilinear filter reads one pixel per sample
// and a picture's n pixels along it land on exactly n device pixels from
// `first`.
bool wholePixelAxis(double scale, double offset, int& first);
// On such an axis, [lo, hi) becomes the n device pixels the picture covers;
// on any other it stays as it is.
void wholePixelSpan(double scale, double offset, int n, int& lo, int& hi);

// Paints `source` (premultiplied ARGB32) onto cr's target through m (source
// pixels -> device) with OVER or ADD at `opacity`, inside cr's clip. False,
// with nothing drawn, when it does not take this paint and the caller paints
// the usual way: the naive renderer, another operator, a target that is not a
// plain ARGB32 image, or a clip that is not whole-pixel rectangles. `still`:
// the source's pixels never change, so where its content lies is found once
// and kept with it (stillContentExtent), and only there is it sampled.
bool paintTurned(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& m, float opacity,
                 cairo_operator_t op, bool still = false);

// Which code samples: the fastest this machine has (AVX2 where it has it),
// the vector code every x86-64 machine has (SSE2), or the portable code. All
// give the same pixels; the choice is for tests and benchmarks.
enum class TurnedCode { FASTEST, SSE2, PORTABLE };

// The pixels' part of it, inside `box` of the target. Strides are in pixels. The source's `extent`,
// when given, must hold every pixel of it that is not clear; only there is it sampled.
struct TurnedSource {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    const ContentExtent* extent = nullptr;  // null: the whole source
};
struct TurnedTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};
void paintTurnedPixels(const TurnedSource& source, const TurnedTarget& target,
                       const cairo_matrix_t& m, uint8_t alpha, bool add, const PixelBox& box,
                       TurnedCode code = TurnedCode::FASTEST);

}  // namespace engine
