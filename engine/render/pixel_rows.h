#pragma once
// Rows of premultiplied ARGB32 pixels painted onto a target at a whole-pixel
// offset with OVER or ADD: the pixels of cairo's paint of an image there, for
// the kept copies a frame lays down again and again. Only the part of each row
// that is not clear is read, and its opaque run is copied: after the window's
// sleep between frames none of these pixels are in the caches, so the time
// goes with the memory a paint touches.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which code combines: the fastest this machine has (AVX2 where it has it),
// the vector code every x86-64 machine has (SSE2), or the portable code. All
// give the same pixels; the choice is for tests and benchmarks.
enum class RowCode { FASTEST, SSE2, PORTABLE };

// Of one row of an image: the columns from the first pixel that is not clear
// to the last one's end (x0 == x1 for a clear row), and within them a run of
// opaque pixels (o0 == o1 for none).
struct RowSpan {
    int x0 = 0, x1 = 0, o0 = 0, o1 = 0;
};

// Each row's span, the opaque run the longest there is.
std::vector<RowSpan> findRowSpans(const uint32_t* pixels, size_t stride, int width, int height);

// `width` x `height` pixels from src onto dst; strides are in pixels.
struct RowBlock {
    const uint32_t* src = nullptr;
    size_t srcStride = 0;
    uint32_t* dst = nullptr;
    size_t dstStride = 0;
    int width = 0, height = 0;
};

// Paints the block with OVER, or ADD when `add`. `spans`, when given, holds a
// span for each of the block's rows, shifted `spanX` columns left of the
// block's own (the block is often part of a larger image): only there are the
// rows read, and with OVER their opaque runs are copied.
void paintRows(const RowBlock& block, bool add, const RowSpan* spans = nullptr, int spanX = 0,
               RowCode code = RowCode::FASTEST);

}  // namespace engine
