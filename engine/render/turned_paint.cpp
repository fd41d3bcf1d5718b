#include "engine/render/turned_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// Two pixels of s combined onto two of d.
void combineVector(const uint32_t* s, uint32_t* d, __m128i alpha, bool scale, bool add) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    auto mul = [&](__m128i a, __m128i b) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    __m128i sv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)), zero);
    __m128i dv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
    if (scale) sv = mul(sv, alpha);
    __m128i keep = _mm_set1_epi16(255);
    if (!add) keep = _mm_sub_epi16(keep, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xff), 0xff));
    __m128i out = _mm_add_epi16(sv, mul(dv, keep));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(out, zero));
}
#endif

// Where along a row p0 + x dp stays inside (low, high): narrows [lo, hi).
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

// The samples of one row, x0 to x1, into row.
template <bool kVector>
void sampleRow(const TurnedSource& source, int64_t u, int64_t v, int64_t dux, int64_t dvx, int n,
               uint32_t* row) {
    const int sw = source.width, sh = source.height;
    const size_t stride = static_cast<size_t>(source.stride);
    for (int i = 0; i < n; ++i, u += dux, v += dvx) {
        const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
        uint64_t top = 0, bottom = 0;
        if (static_cast<unsigned>(ix) < static_cast<unsigned>(sw - 1) &&
            static_cast<unsigned>(iy) < static_cast<unsigned>(sh - 1)) {
            const uint32_t* p = source.pixels + static_cast<size_t>(iy) * stride + ix;
            std::memcpy(&top, p, 8);
            std::memcpy(&bottom, p + stride, 8);
        } else {
            // At the edge: outside the source is transparent.
            auto at = [&](int px, int py) -> uint64_t {
                if (px < 0 || py < 0 || px >= sw || py >= sh) return 0;
                return source.pixels[static_cast<size_t>(py) * stride + px];
            };
            top = at(ix, iy) | at(ix + 1, iy) << 32;
            bottom = at(ix, iy + 1) | at(ix + 1, iy + 1) << 32;
        }
        // Four clear neighbours filter to clear: the picture's gaps cost nothing.
        if ((top | bottom) == 0) {
            row[i] = 0;
            continue;
        }
        const uint32_t wx = static_cast<uint32_t>(u >> 9) & 0x7f;
        const uint32_t wy = static_cast<uint32_t>(v >> 9) & 0x7f;
#if defined(__SSE2__)
        row[i] = kVector ? sampleVector(top, bottom, wx, wy) : samplePortable(top, bottom, wx, wy);
#else
        row[i] = samplePortable(top, bottom, wx, wy);
#endif
    }
}

}  // namespace

void paintTurnedPixels(const TurnedSource& source, const TurnedTarget& target,
                       const cairo_matrix_t& m, uint8_t alpha, bool add, const PixelBox& box,
                       bool portable) {
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return;
    const int sw = source.width, sh = source.height;
    if (sw <= 0 || sh <= 0 || !source.pixels || !target.pixels) return;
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
    const bool vector = !portable;
    const __m128i alphaVector = _mm_set1_epi16(alpha);
#else
    (void)portable;
    const bool vector = false;
#endif
    thread_local std::vector<uint32_t> row;
    if (row.size() < static_cast<size_t>(bx1 - bx0)) row.resize(static_cast<size_t>(bx1 - bx0));
    for (int y = by0; y < by1; ++y) {
        const int64_t ur = u00 + duy * y, vr = v00 + dvy * y;
        // Only where a neighbour of the sample lies inside the source.
        double lo = bx0, hi = bx1;
        keepWithin(ur, dux, -kOne, int64_t{sw} * kOne, lo, hi);
        keepWithin(vr, dvx, -kOne, int64_t{sh} * kOne, lo, hi);
        const int x0 = static_cast<int>(std::max<double>(lo, bx0));
        const int x1 = static_cast<int>(std::min<double>(hi, bx1));
        if (x0 >= x1) continue;
        const int n = x1 - x0;
        if (vector)
            sampleRow<true>(source, ur + dux * x0, vr + dvx * x0, dux, dvx, n, row.data());
        else
            sampleRow<false>(source, ur + dux * x0, vr + dvx * x0, dux, dvx, n, row.data());
        uint32_t* out = target.pixels + static_cast<size_t>(y) * target.stride + x0;
        int i = 0;
#if defined(__SSE2__)
        if (vector)
            for (; i + 1 < n; i += 2)
                if ((row[i] | row[i + 1]) != 0)
                    combineVector(&row[i], out + i, alphaVector, alpha < 255, add);
#endif
        for (; i < n; ++i) {
            // A clear sample leaves the target as it is, with OVER and ADD alike.
            if (row[i] == 0) continue;
            uint32_t s = alpha < 255 ? scalePortable(row[i], alpha) : row[i];
            out[i] = combinePortable(s, out[i], add);
        }
    }
}

bool isTurned(const cairo_matrix_t& m) {
    return std::fabs(m.xy) >= 1e-4 || std::fabs(m.yx) >= 1e-4;
}

bool paintTurned(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& m, float opacity,
                 cairo_operator_t op) {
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
    TurnedTarget dst{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                     cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
                     cairo_image_surface_get_stride(target) / 4};
    for (const PixelBox& b : boxes)
        paintTurnedPixels(src, dst, m, alpha, op == CAIRO_OPERATOR_ADD, b);
    cairo_surface_mark_dirty(target);
    return true;
}

}  // namespace engine
