#include "engine/render/turned_paint.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the machine has AVX2, found as it runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MANDAP_TURNED_AVX2 1
#include <immintrin.h>
#endif

#include "engine/render/render_settings.h"
#include "engine/render/resample_cache.h"

namespace engine {
namespace {

// Sample positions are 16.16 fixed point; the filter's weights take the top
// seven bits of the fraction, as pixman's do.
constexpr int64_t kOne = 65536;

// One pixel of the filter from its four neighbours: `top` holds the top-left
// pixel in its low half and the top-right in its high half, `bottom` the two
// below. Each channel is (tl (128 - wx) + tr wx) (128 - wy) + (bl (128 - wx)
// + br wx) wy, shifted down by 14.
uint32_t samplePortable(uint64_t top, uint64_t bottom, uint32_t wx, uint32_t wy) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t tl = (top >> shift) & 255, tr = (top >> (shift + 32)) & 255;
        const uint32_t bl = (bottom >> shift) & 255, br = (bottom >> (shift + 32)) & 255;
        const uint32_t upper = tl * (128 - wx) + tr * wx, lower = bl * (128 - wx) + br * wx;
        out |= ((upper * (128 - wy) + lower * wy) >> 14) << shift;
    }
    return out;
}

// a * b / 255 rounded, as pixman rounds it.
uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

uint32_t scalePortable(uint32_t s, uint32_t alpha) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= mul255((s >> shift) & 255, alpha) << shift;
    return out;
}

uint32_t combinePortable(uint32_t s, uint32_t d, bool add) {
    const uint32_t keep = add ? 255 : 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t v = ((s >> shift) & 255) + mul255((d >> shift) & 255, keep);
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

#if defined(__SSE2__)
uint32_t sampleVector(uint64_t top, uint64_t bottom, uint32_t wx, uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&top));
    __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom));
    // Left and right interleaved, channel by channel, as 16-bit lanes.
    t = _mm_unpacklo_epi8(_mm_unpacklo_epi8(t, _mm_srli_si128(t, 4)), zero);
    b = _mm_unpacklo_epi8(_mm_unpacklo_epi8(b, _mm_srli_si128(b, 4)), zero);
    const __m128i across = _mm_set1_epi32(static_cast<int>((wx << 16) | (128 - wx)));
    const __m128i upper = _mm_madd_epi16(t, across), lower = _mm_madd_epi16(b, across);
    // Both fit 15 bits: upper and lower interleaved, then weighted down.
    const __m128i pairs = _mm_or_si128(upper, _mm_slli_epi32(lower, 16));
    const __m128i down = _mm_set1_epi32(static_cast<int>((wy << 16) | (128 - wy)));
    __m128i s = _mm_srli_epi32(_mm_madd_epi16(pairs, down), 14);
    s = _mm_packs_epi32(s, s);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
}

#endif

// Where along a row p0 + x dp stays inside (low, high): narrows [lo, hi), a
// little wider than exact.
void keepWithin(int64_t p0, int64_t dp, int64_t low, int64_t high, double& lo, double& hi) {
    if (dp == 0) {
        if (p0 <= low || p0 >= high) hi = lo;
        return;
    }
    double a = static_cast<double>(low - p0) / static_cast<double>(dp);
    double b = static_cast<double>(high - p0) / static_cast<double>(dp);
    if (a > b) std::swap(a, b);
    lo = std::max(lo, std::floor(a));
    hi = std::min(hi, std::ceil(b) + 1);
}

// Where along a row the point (u0 + x du, v0 + x dv) stays within `radius` of
// (a, b): narrows [lo, hi), a pixel wider each side against rounding. The
// squared distance is a quadratic in x, whatever the matrix.
void keepNear(double u0, double du, double v0, double dv, double a, double b, double radius,
              double& lo, double& hi) {
    const double p = u0 - a, q = v0 - b;
    const double qa = du * du + dv * dv, qb = 2 * (p * du + q * dv),
                 qc = p * p + q * q - radius * radius;
    if (qa < 1e-18) {  // the whole row samples one point
        if (qc > 0) hi = lo;
        return;
    }
    const double d = qb * qb - 4 * qa * qc;
    if (d < 0) {
        hi = lo;
        return;
    }
    const double root = std::sqrt(d);
    lo = std::max(lo, std::floor((-qb - root) / (2 * qa)) - 1);
    hi = std::min(hi, std::ceil((-qb + root) / (2 * qa)) + 2);
}

// The four neighbours of sample (u, v): `top` holds the top-left pixel in its
// low half and the top-right in its high half, `bottom` the two below. Outside
// the source is clear. `kInside`: all four are known to lie inside.
template <bool kInside>
void neighbours(const TurnedSource& source, int64_t u, int64_t v, uint64_t& top, uint64_t& bottom) {
    const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
    const size_t stride = static_cast<size_t>(source.stride);
    if (kInside || (static_cast<unsigned>(ix) < static_cast<unsigned>(source.width - 1) &&
                    static_cast<unsigned>(iy) < static_cast<unsigned>(source.height - 1))) {
        const uint32_t* p = source.pixels + static_cast<size_t>(iy) * stride + ix;
        std::memcpy(&top, p, 8);
        std::memcpy(&bottom, p + stride, 8);
        return;
    }
    auto at = [&](int px, int py) -> uint64_t {
        if (px < 0 || py < 0 || px >= source.width || py >= source.height) return 0;
        return source.pixels[static_cast<size_t>(py) * stride + px];
    };
    top = at(ix, iy) | at(ix + 1, iy) << 32;
    bottom = at(ix, iy + 1) | at(ix + 1, iy + 1) << 32;
}

// One target pixel: sampled, scaled by alpha, combined onto *d.
template <bool kVector, bool kInside>
void paintOne(const TurnedSource& source, int64_t u, int64_t v, uint32_t alpha, bool add,
              uint32_t* d) {
    uint64_t top, bottom;
    neighbours<kInside>(source, u, v, top, bottom);
    // Four clear neighbours filter to clear, and a clear sample leaves the
    // target as it is, with OVER and ADD alike: the picture's gaps cost nothing.
    if ((top | bottom) == 0) return;
    const uint32_t wx = static_cast<uint32_t>(u >> 9) & 0x7f;
    const uint32_t wy = static_cast<uint32_t>(v >> 9) & 0x7f;
#if defined(__SSE2__)
    uint32_t s = kVector ? sampleVector(top, bottom, wx, wy) : samplePortable(top, bottom, wx, wy);
#else
    uint32_t s = samplePortable(top, bottom, wx, wy);
#endif
    if (s == 0) return;
    if (alpha < 255) s = scalePortable(s, alpha);
    *d = combinePortable(s, *d, add);
}

#if defined(__SSE2__)
// Sample k of four whose neighbours start at p: the same sums as
// samplePortable, taken down the columns first (t (128 - wy) + b wy, at most
// 255 * 128, exact in 16 bits), then across. wx holds each sample's
// (128 - wx, wx) as 16-bit pairs, wy each sample's wy twice.
template <int k>
__m128i filterOne(const uint32_t* p, size_t stride, __m128i wx, __m128i wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
    // Left and right interleaved, channel by channel, as 16-bit lanes.
    t = _mm_unpacklo_epi8(_mm_unpacklo_epi8(t, _mm_srli_si128(t, 4)), zero);
    b = _mm_unpacklo_epi8(_mm_unpacklo_epi8(b, _mm_srli_si128(b, 4)), zero);
    const __m128i down = _mm_shuffle_epi32(wy, _MM_SHUFFLE(k, k, k, k));
    // t 128 + (b - t) wy: the product's low 16 bits suffice, the sum fits.
    const __m128i column =
        _mm_add_epi16(_mm_slli_epi16(t, 7), _mm_mullo_epi16(_mm_sub_epi16(b, t), down));
    const __m128i across = _mm_shuffle_epi32(wx, _MM_SHUFFLE(k, k, k, k));
    return _mm_srli_epi32(_mm_madd_epi16(column, across), 14);
}

// Four pixels of s combined onto four of d.
void combineFour(__m128i s, uint32_t* d, __m128i alpha, bool scale, bool add) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80),
                  full = _mm_set1_epi16(255);
    auto mul = [&](__m128i a, __m128i b) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    auto half4 = [&](__m128i sv, __m128i dh) {
        if (scale) sv = mul(sv, alpha);
        __m128i keep = full;
        if (!add)
            keep = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xff), 0xff));
        return _mm_add_epi16(sv, mul(dh, keep));
    };
    const __m128i lo = half4(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = half4(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

// n pixels from d on whose samples' neighbours all lie inside the source,
// four at a time.
void paintInsideVector(const TurnedSource& source, int64_t u, int64_t v, int64_t du, int64_t dv,
                       int n, uint32_t alpha, bool add, uint32_t* d) {
    const size_t stride = static_cast<size_t>(source.stride);
    const __m128i alphaVector = _mm_set1_epi16(static_cast<short>(alpha));
    const bool scale = alpha < 255;
    // The weights need only the fractions' bits, so 32-bit lanes do.
    const auto low = [](int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); };
    __m128i us = _mm_set_epi32(low(u + 3 * du), low(u + 2 * du), low(u + du), low(u));
    __m128i vs = _mm_set_epi32(low(v + 3 * dv), low(v + 2 * dv), low(v + dv), low(v));
    const __m128i us4 = _mm_set1_epi32(low(4 * du)), vs4 = _mm_set1_epi32(low(4 * dv));
    const __m128i seven = _mm_set1_epi32(0x7f), whole = _mm_set1_epi32(128),
                  zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 3 < n; i += 4, u += 4 * du, v += 4 * dv, d += 4) {
        const __m128i wx = _mm_and_si128(_mm_srli_epi32(us, 9), seven);
        const __m128i wy = _mm_and_si128(_mm_srli_epi32(vs, 9), seven);
        const __m128i across = _mm_or_si128(_mm_slli_epi32(wx, 16), _mm_sub_epi32(whole, wx));
        const __m128i down = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
        us = _mm_add_epi32(us, us4);
        vs = _mm_add_epi32(vs, vs4);
        const auto at = [&](int64_t pu, int64_t pv) {
            return source.pixels + static_cast<size_t>(pv >> 16) * stride +
                   static_cast<size_t>(pu >> 16);
        };
        const uint32_t *p0 = at(u, v), *p1 = at(u + du, v + dv), *p2 = at(u + 2 * du, v + 2 * dv),
                       *p3 = at(u + 3 * du, v + 3 * dv);
        const __m128i s01 = _mm_packs_epi32(filterOne<0>(p0, stride, across, down),
                                            filterOne<1>(p1, stride, across, down));
        const __m128i s23 = _mm_packs_epi32(filterOne<2>(p2, stride, across, down),
                                            filterOne<3>(p3, stride, across, down));
        const __m128i s = _mm_packus_epi16(s01, s23);
        // Four clear samples leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        combineFour(s, d, alphaVector, scale, add);
    }
    for (; i < n; ++i, u += du, v += dv, ++d) paintOne<true, true>(source, u, v, alpha, add, d);
}
#endif

#if defined(MANDAP_TURNED_AVX2)
// The same as paintInsideVector, eight at a time, on machines with AVX2: each
// register holds two samples, one in each half.
#define MANDAP_AVX2 __attribute__((target("avx2")))

// Pixel pairs at a and b, in the low and the high half.
MANDAP_AVX2 __m256i pairsAt(const uint32_t* a, const uint32_t* b) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), 1);
}

// Samples k (neighbours at a) and k + 4 (at b), as filterOne takes them.
template <int k>
MANDAP_AVX2 __m256i filterTwo(const uint32_t* a, const uint32_t* b, size_t stride, __m256i wx,
                              __m256i wy) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i t = pairsAt(a, b), d = pairsAt(a + stride, b + stride);
    t = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(t, _mm256_srli_si256(t, 4)), zero);
    d = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(d, _mm256_srli_si256(d, 4)), zero);
    const __m256i down = _mm256_shuffle_epi32(wy, _MM_SHUFFLE(k, k, k, k));
    const __m256i column =
        _mm256_add_epi16(_mm256_slli_epi16(t, 7), _mm256_mullo_epi16(_mm256_sub_epi16(d, t), down));
    const __m256i across = _mm256_shuffle_epi32(wx, _MM_SHUFFLE(k, k, k, k));
    return _mm256_srli_epi32(_mm256_madd_epi16(column, across), 14);
}

// a * b / 255 rounded, in 16-bit lanes.
MANDAP_AVX2 __m256i mul255Eight(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Samples s (16-bit lanes) scaled and combined onto d.
MANDAP_AVX2 __m256i combineEight(__m256i s, __m256i d, __m256i alpha, bool scale, bool add) {
    const __m256i full = _mm256_set1_epi16(255);
    if (scale) s = mul255Eight(s, alpha);
    __m256i keep = full;
    if (!add)
        keep =
            _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff));
    return _mm256_add_epi16(s, mul255Eight(d, keep));
}

MANDAP_AVX2 void paintInsideAvx2(const TurnedSource& source, int64_t u, int64_t v, int64_t du,
                                 int64_t dv, int n, uint32_t alpha, bool add, uint32_t* d) {
    const size_t stride = static_cast<size_t>(source.stride);
    const __m256i alphaVector = _mm256_set1_epi16(static_cast<short>(alpha));
    const bool scale = alpha < 255;
    const auto low = [](int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); };
    __m256i us =
        _mm256_setr_epi32(low(u), low(u + du), low(u + 2 * du), low(u + 3 * du), low(u + 4 * du),
                          low(u + 5 * du), low(u + 6 * du), low(u + 7 * du));
    __m256i vs =
        _mm256_setr_epi32(low(v), low(v + dv), low(v + 2 * dv), low(v + 3 * dv), low(v + 4 * dv),
                          low(v + 5 * dv), low(v + 6 * dv), low(v + 7 * dv));
    const __m256i us8 = _mm256_set1_epi32(low(8 * du)), vs8 = _mm256_set1_epi32(low(8 * dv));
    const __m256i seven = _mm256_set1_epi32(0x7f), whole = _mm256_set1_epi32(128),
                  zero = _mm256_setzero_si256();
    // Inside the source the samples' fixed-point places are below 2^30
    // (sources past 2^14 pixels take the portable code), so the 32-bit lanes
    // hold them whole, and the eight offsets of their top-left neighbours are
    // found at once.
    const __m256i strides = _mm256_set1_epi32(static_cast<int>(stride));
    const uint32_t* pixels = source.pixels;
    alignas(32) uint32_t at[8];
    int i = 0;
    for (; i + 7 < n; i += 8, d += 8) {
        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(us, 9), seven);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(vs, 9), seven);
        const __m256i across =
            _mm256_or_si256(_mm256_slli_epi32(wx, 16), _mm256_sub_epi32(whole, wx));
        const __m256i down = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vs, 16), strides),
                                            _mm256_srli_epi32(us, 16)));
        us = _mm256_add_epi32(us, us8);
        vs = _mm256_add_epi32(vs, vs8);
        const __m256i s04 = filterTwo<0>(pixels + at[0], pixels + at[4], stride, across, down);
        const __m256i s15 = filterTwo<1>(pixels + at[1], pixels + at[5], stride, across, down);
        const __m256i s26 = filterTwo<2>(pixels + at[2], pixels + at[6], stride, across, down);
        const __m256i s37 = filterTwo<3>(pixels + at[3], pixels + at[7], stride, across, down);
        // In each half its four samples in order: 0 to 3 low, 4 to 7 high.
        const __m256i s =
            _mm256_packus_epi16(_mm256_packs_epi32(s04, s15), _mm256_packs_epi32(s26, s37));
        // No test for clear samples here: combining one leaves the target as
        // it is, and the branch costs more than it saves.
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
        const __m256i lo = combineEight(_mm256_unpacklo_epi8(s, zero),
                                        _mm256_unpacklo_epi8(under, zero), alphaVector, scale, add);
        const __m256i hi = combineEight(_mm256_unpackhi_epi8(s, zero),
                                        _mm256_unpackhi_epi8(under, zero), alphaVector, scale, add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
    }
    paintInsideVector(source, u + i * du, v + i * dv, du, dv, n - i, alpha, add, d);
}
#endif

// One row of target pixels x0 to x1, whose first sample is (u, v); the
// neighbours of those from xi0 to xi1 all lie inside the source.
template <bool kVector>
void paintRow(const TurnedSource& source, int64_t u, int64_t v, int64_t du, int64_t dv, int x0,
              int xi0, int xi1, int x1, uint32_t alpha, bool add, bool avx2, uint32_t* row) {
    int x = x0;
    for (; x < xi0; ++x)
        paintOne<kVector, false>(source, u + du * (x - x0), v + dv * (x - x0), alpha, add, row + x);
    const int64_t ui = u + du * (xi0 - x0), vi = v + dv * (xi0 - x0);
#if defined(__SSE2__)
    if (kVector) {
#if defined(MANDAP_TURNED_AVX2)
        if (avx2) {
            paintInsideAvx2(source, ui, vi, du, dv, xi1 - xi0, alpha, add, row + xi0);
        } else
#endif
            paintInsideVector(source, ui, vi, du, dv, xi1 - xi0, alpha, add, row + xi0);
    } else
#endif
        for (int i = 0; i < xi1 - xi0; ++i)
            paintOne<false, true>(source, ui + du * i, vi + dv * i, alpha, add, row + xi0 + i);
    for (x = std::max(xi1, x0); x < x1; ++x)
        paintOne<kVector, false>(source, u + du * (x - x0), v + dv * (x - x0), alpha, add, row + x);
    (void)avx2;
}

// A turned paint walks the source slantwise, meeting a new cache line at
// almost every pixel, and a picture painted once a frame has left the caches
// by the next one (the window sleeps between frames): read first, row by row,
// the lines the paint can reach, in a stream the memory keeps up with, rather
// than take the misses one by one as the walk meets them.
void warmSource(const TurnedSource& source, const ContentExtent& extent, const cairo_matrix_t& inv,
                int bx0, int by0, int bx1, int by1) {
    // Not worth it for a speck.
    if (static_cast<long>(bx1 - bx0) * (by1 - by0) < 4096) return;
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner & 1 ? bx1 : bx0, y = corner & 2 ? by1 : by0;
        cairo_matrix_transform_point(&inv, &x, &y);
        left = corner ? std::min(left, x) : x;
        right = corner ? std::max(right, x) : x;
        top = corner ? std::min(top, y) : y;
        bottom = corner ? std::max(bottom, y) : y;
    }
    const auto within = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int x0 = std::max(within(std::floor(left) - 2, 0, source.width), extent.x0 - 1);
    const int x1 = std::min(within(std::ceil(right) + 2, 0, source.width), extent.x1 + 1);
    const int y0 = std::max(within(std::floor(top) - 2, 0, source.height), extent.y0 - 1);
    const int y1 = std::min(within(std::ceil(bottom) + 2, 0, source.height), extent.y1 + 1);
    if (x0 >= x1 || y0 >= y1) return;
    constexpr int kLine = 64 / sizeof(uint32_t);
    uint32_t sum = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row =
            source.pixels + static_cast<size_t>(y) * static_cast<size_t>(source.stride);
        for (int x = x0; x < x1; x += kLine) sum += row[x];
        sum += row[x1 - 1];
    }
    // The reads are the point: kept from being left out.
    static std::atomic<uint32_t> sink;
    sink.store(sum, std::memory_order_relaxed);
}

}  // namespace

void paintTurnedPixels(const TurnedSource& source, const TurnedTarget& target,
                       const cairo_matrix_t& m, uint8_t alpha, bool add, const PixelBox& box,
                       TurnedCode code) {
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return;
    const int sw = source.width, sh = source.height;
    if (sw <= 0 || sh <= 0 || !source.pixels || !target.pixels) return;
    const ContentExtent extent = source.extent ? *source.extent : wholeExtent(sw, sh);
    if (!extent.any) return;
    // Only the rows and columns the picture can reach, a pixel wider all round
    // for the filter.
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner & 1 ? sw : 0, y = corner & 2 ? sh : 0;
        cairo_matrix_transform_point(&m, &x, &y);
        left = corner ? std::min(left, x) : x;
        right = corner ? std::max(right, x) : x;
        top = corner ? std::min(top, y) : y;
        bottom = corner ? std::max(bottom, y) : y;
    }
    if (!std::isfinite(left + right + top + bottom)) return;
    const auto clamp = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int bx0 = std::max({box.x0, 0, clamp(std::floor(left) - 1, 0, target.width)});
    const int by0 = std::max({box.y0, 0, clamp(std::floor(top) - 1, 0, target.height)});
    const int bx1 = std::min({box.x1, target.width, clamp(std::ceil(right) + 1, 0, target.width)});
    const int by1 =
        std::min({box.y1, target.height, clamp(std::ceil(bottom) + 1, 0, target.height)});
    if (bx0 >= bx1 || by0 >= by1) return;
    // The sample of target pixel (x, y) is the source point its centre lands
    // on, less half a pixel: u00 + x dux + y duy, whatever part is drawn.
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * kOne)); };
    const int64_t dux = fixed(inv.xx), dvx = fixed(inv.yx), duy = fixed(inv.xy),
                  dvy = fixed(inv.yy);
    const int64_t u00 = fixed(0.5 * inv.xx + 0.5 * inv.xy + inv.x0) - kOne / 2;
    const int64_t v00 = fixed(0.5 * inv.yx + 0.5 * inv.yy + inv.y0) - kOne / 2;
#if defined(__SSE2__)
    // The vector code keeps the samples' places in 32-bit lanes; sources
    // past this size take the portable code.
    const bool vector = code != TurnedCode::PORTABLE && sw < (1 << 14) && sh < (1 << 14) &&
                        source.stride < (1 << 16);
#else
    const bool vector = false;
#endif
#if defined(MANDAP_TURNED_AVX2)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    const bool avx2 = vector && code == TurnedCode::FASTEST && hasAvx2;
#else
    (void)code;
    const bool avx2 = false;
#endif
    warmSource(source, extent, inv, bx0, by0, bx1, by1);
    const double toPixels = 1.0 / static_cast<double>(kOne);
    for (int y = by0; y < by1; ++y) {
        const int64_t ur = u00 + duy * y, vr = v00 + dvy * y;
        // Only where a neighbour of the sample can be part of the content: in
        // its box, a pixel wider, and within its disc, by the diagonal of a
        // pixel (the sample is where the pixel centres lie, less a half).
        double lo = bx0, hi = bx1;
        keepWithin(ur, dux, (extent.x0 - 1) * kOne, extent.x1 * kOne, lo, hi);
        keepWithin(vr, dvx, (extent.y0 - 1) * kOne, extent.y1 * kOne, lo, hi);
        keepNear(static_cast<double>(ur) * toPixels, static_cast<double>(dux) * toPixels,
                 static_cast<double>(vr) * toPixels, static_cast<double>(dvx) * toPixels,
                 extent.cx - 0.5, extent.cy - 0.5, extent.radius + 1.5, lo, hi);
        // Clamped both ways: a row the picture misses narrows to beyond either end.
        const int x0 = static_cast<int>(std::clamp<double>(lo, bx0, bx1));
        const int x1 = static_cast<int>(std::clamp<double>(hi, bx0, bx1));
        if (x0 >= x1) continue;
        // Where all four neighbours lie inside the source, checked exactly at
        // both ends (the samples move along a line, so all between are too).
        auto inside = [&](int x) {
            const int64_t u = ur + dux * x, v = vr + dvx * x;
            return u >= 0 && u < int64_t{sw - 1} * kOne && v >= 0 && v < int64_t{sh - 1} * kOne;
        };
        double ilo = x0, ihi = x1;
        keepWithin(ur, dux, 0, int64_t{sw - 1} * kOne, ilo, ihi);
        keepWithin(vr, dvx, 0, int64_t{sh - 1} * kOne, ilo, ihi);
        int xi0 = static_cast<int>(std::clamp<double>(ilo, x0, x1));
        int xi1 = static_cast<int>(std::clamp<double>(ihi, xi0, x1));
        while (xi0 < xi1 && !inside(xi0)) ++xi0;
        while (xi1 > xi0 && !inside(xi1 - 1)) --xi1;
        if (xi0 == xi1) xi0 = xi1 = x1;  // none inside: all checked
        uint32_t* row = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride);
        const int64_t u = ur + dux * x0, v = vr + dvx * x0;
        if (vector)
            paintRow<true>(source, u, v, dux, dvx, x0, xi0, xi1, x1, alpha, add, avx2, row);
        else
            paintRow<false>(source, u, v, dux, dvx, x0, xi0, xi1, x1, alpha, add, false, row);
    }
}

bool wholePixelAxis(double scale, double offset, int& first) {
    const double whole = std::round(offset);
    if (std::fabs(scale - 1) >= 1e-6 || std::fabs(offset - whole) >= 1e-6 || std::fabs(whole) > 1e9)
        return false;
    first = static_cast<int>(whole);
    return true;
}

void wholePixelSpan(double scale, double offset, int n, int& lo, int& hi) {
    int first = 0;
    if (!wholePixelAxis(scale, offset, first)) return;
    lo = first;
    hi = first + n;
}

bool isTurned(const cairo_matrix_t& m) {
    return std::fabs(m.xy) >= 1e-4 || std::fabs(m.yx) >= 1e-4;
}

bool paintTurned(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& m, float opacity,
                 cairo_operator_t op, bool still) {
    if (renderSettings().naive || (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_ADD))
        return false;
    if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_t* target = cairo_get_target(cr);
    if (target != cairo_get_group_target(cr) || !isPlainImage(target)) return false;
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return false;
    // The clip as whole-pixel rectangles of the device, or the usual paint.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool whole = clip->status == CAIRO_STATUS_SUCCESS;
    std::vector<PixelBox> boxes;
    for (int i = 0; whole && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
            r.height != std::floor(r.height))
            whole = false;
        else
            boxes.push_back({static_cast<int>(r.x), static_cast<int>(r.y),
                             static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height)});
    }
    cairo_rectangle_list_destroy(clip);
    if (!whole) return false;
    const uint8_t alpha =
        static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    if (alpha == 0) return true;
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    TurnedSource src{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(source)),
                     cairo_image_surface_get_width(source), cairo_image_surface_get_height(source),
                     cairo_image_surface_get_stride(source) / 4};
    const ContentExtent extent = still ? stillContentExtent(source) : ContentExtent{};
    if (still) src.extent = &extent;
    TurnedTarget dst{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                     cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
                     cairo_image_surface_get_stride(target) / 4};
    for (const PixelBox& b : boxes)
        paintTurnedPixels(src, dst, m, alpha, op == CAIRO_OPERATOR_ADD, b);
    cairo_surface_mark_dirty(target);
    return true;
}

}  // namespace engine
