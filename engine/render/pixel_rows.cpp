/*
 * Paints rows of pixels by splitting each one into a stretch to combine, an opaque run to copy,
 * and another stretch to combine. The spans that guide the split come from a scan made beforehand,
 * so one scan can serve many paints of the same image. The combining and copying loops exist at
 * several vector widths; one pair is picked per paint, and each wider loop hands its leftover
 * pixels to the next narrower one.
 */
#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "engine/render/pixel_combine.h"

namespace engine {
namespace {

void combinePixels(const uint32_t* s, uint32_t* d, int n, bool add) {
    for (int i = 0; i < n; ++i) d[i] = pixel::combinePortable(s[i], d[i], add);
}

// A row's opaque part copied. (A plain memcpy of a short row can become a
// string move, slower than this on some machines.)
void copyPixels(const uint32_t* s, uint32_t* d, int n) {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
}

#if defined(__SSE2__)
void combineSse2(const uint32_t* s, uint32_t* d, int n, bool add) {
    const __m128i unused = _mm_setzero_si128();
    int i = 0;
    for (; i + 3 < n; i += 4)
        pixel::combineFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), d + i, unused,
                           false, add);
    // At most three pixels are left here. A row of 15 under AVX2 goes as 8, then 4, then 3 one at
    // a time.
    combinePixels(s + i, d + i, n - i, add);
}

void copySse2(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    for (; i + 3 < n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    for (; i < n; ++i) d[i] = s[i];
}
#endif

#if defined(MANDAP_PIXEL_AVX2)
MANDAP_AVX2 void combineAvx2(const uint32_t* s, uint32_t* d, int n, bool add) {
    const __m256i unused = _mm256_setzero_si256();
    int i = 0;
    for (; i + 7 < n; i += 8)
        pixel::combineEightAt(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), d + i,
                              unused, false, add);
    combineSse2(s + i, d + i, n - i, add);
}

MANDAP_AVX2 void copyAvx2(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    for (; i + 15 < n; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 8), b);
    }
    copySse2(s + i, d + i, n - i);
}
#endif

struct Code {
    void (*combine)(const uint32_t*, uint32_t*, int, bool);
    void (*copy)(const uint32_t*, uint32_t*, int);
};

Code codeFor(RowCode code) {
#if defined(MANDAP_PIXEL_AVX2)
    // The processor is asked once, on the first call, and the answer is kept.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (code == RowCode::FASTEST && hasAvx2) return {combineAvx2, copyAvx2};
#endif
#if defined(__SSE2__)
    // FASTEST lands here too when AVX2 is absent, either from the build or from the machine.
    if (code != RowCode::PORTABLE) return {combineSse2, copySse2};
#endif
    (void)code;
    return {combinePixels, copyPixels};
}

}  // namespace

// A pixel counts as clear only when all 32 bits are zero, since ADD would still show colour under
// a zero alpha. Alphas 00 80 ff ff 80 ff 00 over otherwise clear ends give x0=1, x1=6, o0=2, o1=4.
// A wholly clear row gets all four set to width.
std::vector<RowSpan> findRowSpans(const uint32_t* pixels, size_t stride, int width, int height) {
    std::vector<RowSpan> spans(static_cast<size_t>(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        RowSpan& span = spans[static_cast<size_t>(y)];
        int x0 = 0, x1 = width;
        while (x0 < x1 && row[x0] == 0) ++x0;
        while (x1 > x0 && row[x1 - 1] == 0) --x1;
        span.x0 = span.o0 = span.o1 = x0;
        span.x1 = x1;
        for (int x = x0; x < x1;) {
            if ((row[x] >> 24) != 0xff) {
                ++x;
                continue;
            }
            int end = x;
            while (end < x1 && (row[end] >> 24) == 0xff) ++end;
            // Strictly longer, so the leftmost of equal runs stays.
            if (end - x > span.o1 - span.o0) {
                span.o0 = x;
                span.o1 = end;
            }
            x = end;
        }
    }
    return spans;
}

void paintRows(const RowBlock& block, bool add, const RowSpan* spans, int spanX, RowCode code) {
    const int w = block.width, h = block.height;
    if (w <= 0 || h <= 0) return;
    const Code c = codeFor(code);
    auto srcRow = [&](int y) { return block.src + static_cast<size_t>(y) * block.srcStride; };
    auto dstRow = [&](int y) { return block.dst + static_cast<size_t>(y) * block.dstStride; };
    // Row y's span in the block's columns.
    auto spanOf = [&](int y) {
        // With no spans the opaque run is empty at column 0, so the last combine below takes the
        // whole row.
        if (!spans) return RowSpan{0, w, 0, 0};
        const RowSpan& s = spans[y];
        RowSpan out;
        // Each bound is clamped against the one before it, which keeps x0 <= o0 <= o1 <= x1 and
        // the three counts below from going negative. Span 10..50 with opaque 20..40, spanX 15 and
        // w 30, becomes 0..30 with opaque 5..25.
        out.x0 = std::clamp(s.x0 - spanX, 0, w);
        out.x1 = std::clamp(s.x1 - spanX, out.x0, w);
        out.o0 = std::clamp(s.o0 - spanX, out.x0, out.x1);
        out.o1 = std::clamp(s.o1 - spanX, out.o0, out.x1);
        if (add) out.o0 = out.o1 = out.x1;  // ADD copies nothing
        return out;
    };
    for (int y = 0; y < h; ++y) {
        const RowSpan span = spanOf(y);
        const uint32_t* s = srcRow(y);
        uint32_t* d = dstRow(y);
        c.combine(s + span.x0, d + span.x0, span.o0 - span.x0, add);
        c.copy(s + span.o0, d + span.o0, span.o1 - span.o0);
        c.combine(s + span.o1, d + span.o1, span.x1 - span.o1, add);
    }
}

}  // namespace engine
