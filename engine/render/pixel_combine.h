#pragma once
// Premultiplied ARGB32 pixels combined onto a target with OVER or ADD, each
// channel rounded as pixman rounds it, so what our own paints draw is what
// cairo would: one pixel at a time, four (SSE2) or eight (AVX2, for machines
// found to have it as the code runs).

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MANDAP_PIXEL_AVX2 1
#include <immintrin.h>
#define MANDAP_AVX2 __attribute__((target("avx2")))
#endif

namespace engine::pixel {

// a * b / 255 rounded, as pixman rounds it.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t scalePortable(uint32_t s, uint32_t alpha) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= mul255((s >> shift) & 255, alpha) << shift;
    return out;
}

// s OVER d (or s ADD d), channel by channel.
inline uint32_t combinePortable(uint32_t s, uint32_t d, bool add) {
    const uint32_t keep = add ? 255 : 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t v = ((s >> shift) & 255) + mul255((d >> shift) & 255, keep);
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels of s (scaled by alpha first when `scale`) combined onto four of d.
inline void combineFour(__m128i s, uint32_t* d, __m128i alpha, bool scale, bool add) {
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
#endif

#if defined(MANDAP_PIXEL_AVX2)
// a * b / 255 rounded, in 16-bit lanes.
MANDAP_AVX2 inline __m256i mul255Eight(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Samples s (16-bit lanes) scaled and combined onto d (16-bit lanes).
MANDAP_AVX2 inline __m256i combineEight(__m256i s, __m256i d, __m256i alpha, bool scale, bool add) {
    const __m256i full = _mm256_set1_epi16(255);
    if (scale) s = mul255Eight(s, alpha);
    __m256i keep = full;
    if (!add)
        keep =
            _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff));
    return _mm256_add_epi16(s, mul255Eight(d, keep));
}

// Eight pixels of s (bytes) combined onto the eight at d.
MANDAP_AVX2 inline void combineEightAt(__m256i s, uint32_t* d, __m256i alpha, bool scale,
                                       bool add) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i lo = combineEight(_mm256_unpacklo_epi8(s, zero),
                                    _mm256_unpacklo_epi8(under, zero), alpha, scale, add);
    const __m256i hi = combineEight(_mm256_unpackhi_epi8(s, zero),
                                    _mm256_unpackhi_epi8(under, zero), alpha, scale, add);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
}
#endif

}  // namespace engine::pixel
