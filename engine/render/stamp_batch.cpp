#include "engine/render/stamp_batch.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The soft pass is also built for machines with AVX2 (below).
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define MANDAP_STAMP_AVX2 1
#endif

#include "engine/core/context.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

struct BrushKey {
    const Picture* picture;
    double sx, sy;
    int opacity;
    bool operator<(const BrushKey& o) const {
        return std::tie(picture, sx, sy, opacity) < std::tie(o.picture, o.sx, o.sy, o.opacity);
    }
};
struct BrushEntry {
    std::weak_ptr<const Picture> picture;
    std::shared_ptr<const StampBrush> brush;
};

// A game has one or two brushes; the bound only matters for a brush whose
// scale is animated.
constexpr size_t kMaxBrushes = 32;

}  // namespace

// The brushes made from pictures, and the clearing brushes by size.
struct BrushPart {
    std::map<BrushKey, BrushEntry> fromPictures;
    std::map<std::pair<int, int>, std::shared_ptr<const StampBrush>> clearing;
};
ENGINE_CONTEXT_PART_DEFINE(BrushPart)

namespace {

std::map<BrushKey, BrushEntry>& brushCache() {
    return context().brushes->fromPictures;
}

int coveredPixels(double extent) {
    // A scale that lands a hair under a whole pixel still covers it.
    return static_cast<int>(std::ceil(std::fabs(extent) - 1e-3));
}

// Rows past the last that a brush's runs and the batch's latest runs carry,
// for growRuns() and widen() to read several rows at a time.
constexpr int kRowPad = 8;
// The solid runs are merged as 16-bit x within the box, 8 rows at a time;
// a wider box is applied in strips this wide. A row's run that is not there,
// as 16 bits: even moved by a box's width it stays apart from every run.
constexpr int kMaxBoxWidth = 8192;
constexpr int16_t kNoRunBegin = 0x3fff, kNoRunEnd = -0x3fff;

// Bytes the combining may read past the end of a brush's or the box's last row.
constexpr size_t kStep = 16;

std::shared_ptr<StampBrush> brushFromAlpha(const unsigned char* data, int w, int h, int stride) {
    auto brush = std::make_shared<StampBrush>();
    brush->width = w;
    brush->height = h;
    brush->solid.resize(static_cast<size_t>(h));
    brush->keep.resize(static_cast<size_t>(w) * static_cast<size_t>(h) + 2 * kStep, 255);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + y * stride;
        StampBrush::Run span{0, 0};
        for (int x = 0; x < w;) {
            brush->keep[kStep + static_cast<size_t>(y * w + x)] =
                static_cast<uint8_t>(255 - row[x]);
            if (row[x] == 255) {
                int start = x;
                while (x < w && row[x] == 255) {
                    brush->keep[kStep + static_cast<size_t>(y * w + x)] = 0;
                    ++x;
                }
                brush->solid[static_cast<size_t>(y)].push_back({start, x});
            } else {
                if (row[x] != 0) {
                    if (span.begin == span.end) span.begin = x;
                    span.end = x + 1;
                }
                ++x;
            }
        }
        const auto& runs = brush->solid[static_cast<size_t>(y)];
        brush->onlyRun.push_back(runs.size() == 1 ? runs.front() : StampBrush::Run{0, 0});
        brush->oneRunRows = brush->oneRunRows && runs.size() <= 1 && w <= kMaxBoxWidth;
        const bool one = runs.size() == 1 && w <= kMaxBoxWidth;
        brush->runBegin.push_back(one ? static_cast<int16_t>(runs.front().begin) : kNoRunBegin);
        brush->runEnd.push_back(one ? static_cast<int16_t>(runs.front().end) : kNoRunEnd);
        brush->softSpan.push_back(span);
        // A brush wider than the widest box gives the widest spans there are:
        // the bounds may be wider than its pixels, never narrower.
        const bool narrow = w <= kMaxBoxWidth;
        brush->softBegin.push_back(span.begin == span.end ? kNoRunBegin
                                   : narrow               ? static_cast<int16_t>(span.begin)
                                                          : INT16_MIN);
        brush->softEnd.push_back(span.begin == span.end ? kNoRunEnd
                                 : narrow               ? static_cast<int16_t>(span.end)
                                                        : INT16_MAX);
        brush->soft = brush->soft || span.begin < span.end;
    }
    brush->runBegin.resize(static_cast<size_t>(h + kRowPad), kNoRunBegin);
    brush->runEnd.resize(static_cast<size_t>(h + kRowPad), kNoRunEnd);
    for (int y = 0; y < h; ++y) {
        if (brush->solid[static_cast<size_t>(y)].empty()) continue;
        if (brush->solidRows.begin == brush->solidRows.end) brush->solidRows.begin = y;
        brush->solidRows.end = y + 1;
    }
    brush->softBegin.resize(static_cast<size_t>(h + kRowPad), kNoRunBegin);
    brush->softEnd.resize(static_cast<size_t>(h + kRowPad), kNoRunEnd);
    return brush;
}

// The kernels work on 16 pixels at a time with SSE2, or with the compiler's
// vector types elsewhere (NEON on a phone), else one at a time; all three give
// the same bytes.
#if defined(__SSE2__)
#define MANDAP_STAMP_SSE2 1
inline __m128i load16(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
// v / 255 rounded down for v < 65536, in each 16-bit lane: the high half of
// v * 0x8081, shifted right by 7.
inline __m128i by255(__m128i v) {
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#elif defined(__GNUC__)
#define MANDAP_STAMP_VECTORS 1
using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(32)));

// 16 bytes from p, unaligned.
inline Bytes load(const uint8_t* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(uint8_t* p, Bytes v) {
    std::memcpy(p, &v, sizeof v);
}
#endif

#if defined(__GNUC__)
#define MANDAP_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define MANDAP_ALWAYS_INLINE inline
#endif

// Past n the stamp keeps everything: 16 bytes from past + 16 - n (n <= 16)
// are 0 for the first n, then 255.
alignas(16) const uint8_t past[32] = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                      0,   0,   0,   0,   0,   255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

// What the soft stamps leave of a pixel: kept = kept * (1 - a), rounded down so
// that many faint passes end fully erased, not one short. As bytes, kept and
// the stamp's keep (255 - alpha) give kept * keep / 255 rounded down, and a
// keep of 255 leaves the pixel as it was. n pixels; both pointers may be read
// and `kept` written back unchanged up to 15 bytes past n.
//
// Returns which of the n pixels are now wholly erased (bit i for pixel i)
// where it can tell at no cost, as it can for n <= 32 on SSE2; else kUnknown.
constexpr uint64_t kUnknown = uint64_t{1} << 63;
#if MANDAP_STAMP_SSE2
// Up to 16 pixels (1 <= n <= 16).
MANDAP_ALWAYS_INLINE uint32_t combine16(uint8_t* kept, const uint8_t* keep, int n) {
    const __m128i zero = _mm_setzero_si128(), beyond = load16(past + 16 - n);
    const __m128i k = _mm_or_si128(load16(keep), beyond);
    const __m128i p = load16(kept);
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(k, zero));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(k, zero));
    const __m128i out = _mm_packus_epi16(by255(lo), by255(hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(kept), out);
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_andnot_si128(beyond, _mm_cmpeq_epi8(out, zero))));
}
#endif
MANDAP_ALWAYS_INLINE uint64_t combine(uint8_t* kept, const uint8_t* keep, int n) {
#if MANDAP_STAMP_SSE2
    if (n <= 16) return combine16(kept, keep, n);
    if (n <= 32) {
        const uint32_t first = combine16(kept, keep, 16);
        return first | uint64_t{combine16(kept + 16, keep + 16, n - 16)} << 16;
    }
    for (int x = 0; x < n; x += 16) combine16(kept + x, keep + x, std::min(n - x, 16));
    return kUnknown;
#elif MANDAP_STAMP_VECTORS
    for (int x = 0; x < n; x += 16) {
        const Bytes k = load(keep + x) | load(past + 16 - std::min(n - x, 16));
        const Words v =
            __builtin_convertvector(load(kept + x), Words) * __builtin_convertvector(k, Words);
        // v / 255 rounded down, for v < 65535.
        store(kept + x, __builtin_convertvector((v + 1 + (v >> 8)) >> 8, Bytes));
    }
    return kUnknown;
#else
    for (int x = 0; x < n; ++x) {
        const unsigned v = static_cast<unsigned>(kept[x]) * keep[x];
        kept[x] = static_cast<uint8_t>((v + 1 + (v >> 8)) >> 8);
    }
    return kUnknown;
#endif
}

// How many of a combined span's n pixels, from its last back (`fromEnd`) or
// from its first, are wholly erased, from what combine() returned.
inline int erasedRun(uint64_t erased, int n, bool fromEnd, const uint8_t* kept) {
    if (erased == kUnknown) {
        int k = 0;
        if (fromEnd)
            while (k < n && kept[n - 1 - k] == 0) ++k;
        else
            while (k < n && kept[k] == 0) ++k;
        return k;
    }
    // n <= 32 and no bit at n or past it: the complements below are never 0.
#if defined(__GNUC__)
    return fromEnd ? __builtin_clzll(~(erased << (64 - n))) : __builtin_ctzll(~erased);
#else
    return fromEnd ? std::countl_zero(~(erased << (64 - n))) : std::countr_zero(~erased);
#endif
}

// Each of n ARGB32 pixels times kept / 255, rounded: 255 leaves it, 0 clears it.
inline void soften(uint32_t* px, const uint8_t* kept, int n) {
    int x = 0;
#if MANDAP_STAMP_SSE2
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127);
    for (; x + 4 <= n; x += 4) {
        uint32_t four;
        std::memcpy(&four, kept + x, 4);
        if (four == 0xffffffffu) continue;
        // Each pixel's kept in all four of its bytes.
        __m128i k = _mm_cvtsi32_si128(static_cast<int>(four));
        k = _mm_unpacklo_epi8(k, k);
        k = _mm_unpacklo_epi16(k, k);
        const __m128i p = load16(px + x);
        const __m128i lo = _mm_add_epi16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(k, zero)), half);
        const __m128i hi = _mm_add_epi16(
            _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(k, zero)), half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x),
                         _mm_packus_epi16(by255(lo), by255(hi)));
    }
#elif MANDAP_STAMP_VECTORS
    using Quads = uint32_t __attribute__((vector_size(16)));
    for (; x + 4 <= n; x += 4) {
        uint32_t four;
        std::memcpy(&four, kept + x, 4);
        if (four == 0xffffffffu) continue;
        // Each pixel's kept in all four of its bytes.
        Quads k = {four & 0xffu, (four >> 8) & 0xffu, (four >> 16) & 0xffu, four >> 24};
        k |= k << 8;
        k |= k << 16;
        Bytes p;
        std::memcpy(&p, px + x, sizeof p);
        const Words t = __builtin_convertvector(p, Words) *
                            __builtin_convertvector(reinterpret_cast<Bytes>(k), Words) +
                        127;
        p = __builtin_convertvector((t + 1 + (t >> 8)) >> 8, Bytes);
        std::memcpy(px + x, &p, sizeof p);
    }
#endif
    for (; x < n; ++x) {
        const unsigned k = kept[x];
        if (k == 255) continue;
        const uint32_t p = px[x];
        auto ch = [&](int shift) { return (((p >> shift) & 0xffu) * k + 127) / 255 << shift; };
        px[x] = ch(24) | ch(16) | ch(8) | ch(0);
    }
}

// For n rows of a stamp wholly inside the box across, with its runs at
// [ob + shift, oe + shift) (apart from every run where a row has none): if
// every run touches its row's latest run [lb, le) or the row has none yet,
// grows each latest run over it and says so; else leaves them all for a row
// by row merge.
bool growRuns(const int16_t* ob, const int16_t* oe, int16_t* lb, int16_t* le, int n, int shift) {
#if MANDAP_STAMP_SSE2
    const __m128i by = _mm_set1_epi16(static_cast<short>(shift));
    __m128i apart = _mm_setzero_si128();
    for (int i = 0; i < n; i += 8) {
        const __m128i b = _mm_add_epi16(load16(ob + i), by), e = _mm_add_epi16(load16(oe + i), by);
        const __m128i lbv = load16(lb + i), lev = load16(le + i);
        const __m128i has = _mm_cmplt_epi16(b, e), none = _mm_cmpgt_epi16(lbv, lev);
        const __m128i off = _mm_or_si128(_mm_cmpgt_epi16(b, lev), _mm_cmpgt_epi16(lbv, e));
        apart = _mm_or_si128(apart, _mm_and_si128(has, _mm_andnot_si128(none, off)));
    }
    if (_mm_movemask_epi8(apart) != 0) return false;
    for (int i = 0; i < n; i += 8) {
        const __m128i b = _mm_add_epi16(load16(ob + i), by), e = _mm_add_epi16(load16(oe + i), by);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lb + i), _mm_min_epi16(b, load16(lb + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(le + i), _mm_max_epi16(e, load16(le + i)));
    }
    return true;
#else
    for (int i = 0; i < n; ++i) {
        const int b = ob[i] + shift, e = oe[i] + shift;
        if (b < e && lb[i] <= le[i] && (b > le[i] || e < lb[i])) return false;
    }
    for (int i = 0; i < n; ++i) {
        lb[i] = static_cast<int16_t>(std::min<int>(lb[i], ob[i] + shift));
        le[i] = static_cast<int16_t>(std::max<int>(le[i], oe[i] + shift));
    }
    return true;
#endif
}

// Grows n rows' spans [from, to) over the stamp's [sb + shift, se + shift)
// (apart from every span where a row has none), 8 rows at a time, in 16 bits
// that saturate: a bound that saturates lies outside the box, on its side.
// The spans may come out wider than the pixels, which costs a little; never
// narrower.
void widen(const int16_t* sb, const int16_t* se, int16_t* from, int16_t* to, int n, int shift) {
#if MANDAP_STAMP_SSE2
    const __m128i by = _mm_set1_epi16(static_cast<short>(shift));
    for (int i = 0; i < n; i += 8) {
        const __m128i b = _mm_adds_epi16(load16(sb + i), by),
                      e = _mm_adds_epi16(load16(se + i), by);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(from + i), _mm_min_epi16(b, load16(from + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_max_epi16(e, load16(to + i)));
    }
#else
    for (int i = 0; i < n; ++i) {
        from[i] =
            static_cast<int16_t>(std::clamp(std::min<int>(from[i], sb[i] + shift), -32768, 32767));
        to[i] =
            static_cast<int16_t>(std::clamp(std::max<int>(to[i], se[i] + shift), -32768, 32767));
    }
#endif
}

// The pieces of n rows (n <= 64) of a stamp wholly inside the box across to
// combine: its soft pixels [sb + shift, se + shift) left of the row's wholly
// erased span [eb, ee) and right of it, and the rows of several spans
// (marked eb > ee), which take them one by one. Bit i of a mask for row i.
struct Pieces {
    uint64_t left = 0, right = 0, several = 0;
    alignas(16) int16_t leftFrom[64], leftTo[64], rightFrom[64], rightTo[64];
};
MANDAP_ALWAYS_INLINE void findPieces(const int16_t* sb, const int16_t* se, const int16_t* eb,
                                     const int16_t* ee, int n, int shift, Pieces& p) {
    p.left = p.right = p.several = 0;
#if MANDAP_STAMP_SSE2
    const __m128i by = _mm_set1_epi16(static_cast<short>(shift));
    for (int i = 0; i < n; i += 8) {
        const __m128i f = _mm_add_epi16(load16(sb + i), by), t = _mm_add_epi16(load16(se + i), by);
        const __m128i b = load16(eb + i), e = load16(ee + i);
        const __m128i has = _mm_cmplt_epi16(f, t), several = _mm_cmpgt_epi16(b, e);
        const __m128i one = _mm_andnot_si128(several, has);
        const __m128i left = _mm_and_si128(one, _mm_cmplt_epi16(f, b));
        const __m128i right = _mm_and_si128(one, _mm_cmpgt_epi16(t, e));
        const uint32_t sides =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(left, right)));
        p.left |= static_cast<uint64_t>(sides & 0xffu) << i;
        p.right |= static_cast<uint64_t>(sides >> 8) << i;
        const uint32_t many = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_and_si128(has, several), _mm_setzero_si128())));
        p.several |= static_cast<uint64_t>(many) << i;
        _mm_store_si128(reinterpret_cast<__m128i*>(p.leftFrom + i), f);
        _mm_store_si128(reinterpret_cast<__m128i*>(p.leftTo + i), _mm_min_epi16(t, b));
        _mm_store_si128(reinterpret_cast<__m128i*>(p.rightFrom + i), _mm_max_epi16(f, e));
        _mm_store_si128(reinterpret_cast<__m128i*>(p.rightTo + i), t);
    }
    if (n < 64) {
        const uint64_t rowsThere = (uint64_t{1} << n) - 1;
        p.left &= rowsThere, p.right &= rowsThere, p.several &= rowsThere;
    }
#else
    for (int i = 0; i < n; ++i) {
        const int f = sb[i] + shift, t = se[i] + shift;
        p.leftFrom[i] = static_cast<int16_t>(f);
        p.leftTo[i] = static_cast<int16_t>(std::min<int>(t, eb[i]));
        p.rightFrom[i] = static_cast<int16_t>(std::max<int>(f, ee[i]));
        p.rightTo[i] = static_cast<int16_t>(t);
        if (f >= t) continue;
        const uint64_t bit = uint64_t{1} << i;
        if (eb[i] > ee[i])
            p.several |= bit;
        else {
            if (f < eb[i]) p.left |= bit;
            if (t > ee[i]) p.right |= bit;
        }
    }
#endif
}

void addRun(std::vector<StampBrush::Run>& runs, int begin, int end) {
    // Neighbouring stamps of a stroke give runs that overlap the last one.
    if (!runs.empty()) {
        StampBrush::Run& last = runs.back();
        if (begin <= last.end && end >= last.begin) {
            last.begin = std::min(last.begin, begin);
            last.end = std::max(last.end, end);
            return;
        }
    }
    runs.push_back({begin, end});
}

}  // namespace

std::shared_ptr<const StampBrush> erasingBrush(const std::shared_ptr<const Picture>& picture,
                                               double sx, double sy, uint8_t opacity) {
    if (!picture || !picture->surface()) return nullptr;
    // A canvas keeps the brush of its last stamp, so this is asked only when
    // a stroke's brush changes.
    BrushKey key{picture.get(), sx, sy, opacity};
    auto& cache = brushCache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.picture.lock() == picture) return it->second.brush;
        cache.erase(it);
    }
    int w = coveredPixels(sx * picture->width), h = coveredPixels(sy * picture->height);
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    cairo_t* cr = cairo_create(mask);
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, sx < 0 ? -sx * picture->width : 0,
                      sy < 0 ? -sy * picture->height : 0);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, picture->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, opacity / 255.0);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    std::shared_ptr<const StampBrush> brush = brushFromAlpha(
        cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask));
    cairo_surface_destroy(mask);
    if (cache.size() >= kMaxBrushes) cache.clear();
    cache[key] = {picture, brush};
    return brush;
}

std::shared_ptr<const StampBrush> clearingBrush(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto& slot = context().brushes->clearing[{width, height}];
    if (!slot) {
        auto brush = std::make_shared<StampBrush>();
        brush->width = width;
        brush->height = height;
        brush->solid.assign(static_cast<size_t>(height), {{0, width}});
        brush->onlyRun.assign(static_cast<size_t>(height), {0, width});
        brush->solidRows = {0, height};
        const bool one = width <= kMaxBoxWidth;
        brush->oneRunRows = one;
        brush->runBegin.assign(static_cast<size_t>(height), one ? 0 : kNoRunBegin);
        brush->runBegin.resize(static_cast<size_t>(height + kRowPad), kNoRunBegin);
        brush->runEnd.assign(static_cast<size_t>(height),
                             one ? static_cast<int16_t>(width) : kNoRunEnd);
        brush->runEnd.resize(static_cast<size_t>(height + kRowPad), kNoRunEnd);
        brush->softSpan.assign(static_cast<size_t>(height), {0, 0});
        slot = brush;
    }
    return slot;
}

void StampBatch::add(const std::shared_ptr<const StampBrush>& brush, int x, int y) {
    if (!brush) return;
    if (brushes_.empty() || brushes_.back() != brush) {
        if (std::find(brushes_.begin(), brushes_.end(), brush) == brushes_.end())
            brushes_.push_back(brush);
    }
    stamps_.push_back({brush.get(), x, y});
}

void StampBatch::apply(cairo_surface_t* target, StampCode code) {
    code_ = code;
    const int tw = cairo_image_surface_get_width(target),
              th = cairo_image_surface_get_height(target);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Stamp& s : stamps_) {
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x + s.brush->width);
        y1 = std::max(y1, s.y + s.brush->height);
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, tw), y1 = std::min(y1, th);
    if (x0 >= x1 || y0 >= y1) {
        stamps_.clear();
        brushes_.clear();
        return;
    }
    // Each pixel takes only the stamps over it, so strips of a wide box can
    // be applied one by one.
    for (int sx = x0; sx < x1; sx += kMaxBoxWidth) {
        const int bw = std::min(x1 - sx, kMaxBoxWidth), bh = y1 - y0;
        // Per row, the span of the soft stamps' pixels, found with the solid runs.
        softFrom_.assign(static_cast<size_t>(bh + kRowPad), kNoRunBegin);
        softTo_.assign(static_cast<size_t>(bh + kRowPad), kNoRunEnd);
        const bool soft = mergeSolid(sx, y0, bw, bh);
        if (soft) combineSoft(sx, y0, bw, bh);
        finish(target, sx, y0, bw, bh);
    }
    stamps_.clear();
    brushes_.clear();
}

bool StampBatch::mergeSolid(int x0, int y0, int bw, int bh) {
    rows_.resize(static_cast<size_t>(bh));
    for (auto& r : rows_) r.clear();
    // Each row's latest run is kept in flat arrays, where the next stamp of a
    // stroke nearly always merges into it; a run that does not touch it pushes
    // it to the row's list. An unused row's latest run is the empty one, which
    // any run replaces. The arrays run kRowPad rows past the box.
    lastBegin_.assign(static_cast<size_t>(bh + kRowPad), kNoRunBegin);
    lastEnd_.assign(static_cast<size_t>(bh + kRowPad), kNoRunEnd);
    int16_t* const lastBegin = lastBegin_.data();
    int16_t* const lastEnd = lastEnd_.data();
    // The row's latest run grown over [b, e), or pushed for it.
    auto put = [&](int row, int b, int e) {
        const int lb = lastBegin[row], le = lastEnd[row];
        if (b <= le && e >= lb) {
            lastBegin[row] = static_cast<int16_t>(std::min(lb, b));
            lastEnd[row] = static_cast<int16_t>(std::max(le, e));
            return;
        }
        if (lb < le) addRun(rows_[static_cast<size_t>(row)], lb, le);
        lastBegin[row] = static_cast<int16_t>(b);
        lastEnd[row] = static_cast<int16_t>(e);
    };
    bool soft = false;
    for (const Stamp& s : stamps_) {
        const StampBrush& brush = *s.brush;
        const int rFrom = std::max(0, y0 - s.y), rTo = std::min(brush.height, y0 + bh - s.y);
        if (rFrom >= rTo) continue;
        const int shift = s.x - x0, rowFrom = s.y + rFrom - y0;
        if (brush.soft) {
            soft = true;
            widen(brush.softBegin.data() + rFrom, brush.softEnd.data() + rFrom,
                  softFrom_.data() + rowFrom, softTo_.data() + rowFrom, rTo - rFrom, shift);
        }
        if (brush.oneRunRows && shift >= 0 && shift + brush.width <= bw) {
            // Wholly inside the box across, as nearly every stamp is; only
            // the brush's rows that have a run.
            const int from = std::max(rFrom, brush.solidRows.begin),
                      to = std::min(rTo, brush.solidRows.end);
            if (from >= to) continue;
            const int16_t* ob = brush.runBegin.data() + from;
            const int16_t* oe = brush.runEnd.data() + from;
            const int row = rowFrom + (from - rFrom);
            if (growRuns(ob, oe, lastBegin + row, lastEnd + row, to - from, shift)) continue;
            for (int i = 0; i < to - from; ++i)
                if (ob[i] < oe[i]) put(row + i, ob[i] + shift, oe[i] + shift);
            continue;
        }
        for (int r = rFrom; r < rTo; ++r) {
            for (const StampBrush::Run& run : brush.solid[static_cast<size_t>(r)]) {
                const int b = std::max(shift + run.begin, 0), e = std::min(shift + run.end, bw);
                if (b < e) put(s.y + r - y0, b, e);
            }
        }
    }
    runs_.clear();
    runAt_.resize(static_cast<size_t>(bh) + 1);
    for (size_t row = 0; row < rows_.size(); ++row) {
        auto& runs = rows_[row];
        if (lastBegin[row] < lastEnd[row]) addRun(runs, lastBegin[row], lastEnd[row]);
        if (runs.size() > 1) {
            std::sort(runs.begin(), runs.end(),
                      [](const Run& a, const Run& b) { return a.begin < b.begin; });
            size_t n = 0;
            for (size_t i = 1; i < runs.size(); ++i) {
                if (runs[i].begin <= runs[n].end)
                    runs[n].end = std::max(runs[n].end, runs[i].end);
                else
                    runs[++n] = runs[i];
            }
            runs.resize(n + 1);
        }
        runAt_[row] = static_cast<int>(runs_.size());
        runs_.insert(runs_.end(), runs.begin(), runs.end());
    }
    runAt_[static_cast<size_t>(bh)] = static_cast<int>(runs_.size());
    return soft;
}

void StampBatch::combineSoft(int x0, int y0, int bw, int bh) {
    if (kept_.size() < static_cast<size_t>(bw) * static_cast<size_t>(bh) + kStep)
        kept_.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh) + kStep, 255);
    // Per row, its one wholly erased span: its solid run, or one right of
    // the box for a row without any; a row of several runs is marked (1, 0)
    // and takes them from erased_. kRowPad rows more, for findPieces().
    erased_ = runs_;
    erasedBegin_.assign(static_cast<size_t>(bh + kRowPad), kNoRunBegin);
    erasedEnd_.assign(static_cast<size_t>(bh + kRowPad), kNoRunBegin);
    for (int row = 0; row < bh; ++row) {
        const int n = runAt_[row + 1] - runAt_[row];
        if (n == 0) continue;
        const Run& run = runs_[static_cast<size_t>(runAt_[row])];
        erasedBegin_[static_cast<size_t>(row)] = static_cast<int16_t>(n == 1 ? run.begin : 1);
        erasedEnd_[static_cast<size_t>(row)] = static_cast<int16_t>(n == 1 ? run.end : 0);
    }
    for (const Stamp& s : stamps_) {
        const StampBrush& brush = *s.brush;
        if (!brush.soft) continue;
        const int rFrom = std::max(0, y0 - s.y), rTo = std::min(brush.height, y0 + bh - s.y);
        if (rFrom >= rTo) continue;
        const int shift = s.x - x0;  // target x less x0 of the stamp's left edge
        if (shift >= 0 && shift + brush.width <= bw)
            combineInside(brush, rFrom, rTo, s.y + rFrom - y0, shift, bw);
        else
            combineClipped(brush, rFrom, rTo, s.y + rFrom - y0, shift, bw);
    }
}

void StampBatch::combineInside(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift,
                               int bw) {
#if defined(MANDAP_STAMP_AVX2)
    // Whether the machine has them is found as it runs.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    if (hasAvx2 && code_ == StampCode::FASTEST) {
        combineInsideAvx2(brush, rFrom, rTo, rowFrom, shift, bw);
        return;
    }
#endif
    combineInsideHere(brush, rFrom, rTo, rowFrom, shift, bw);
}

#if defined(MANDAP_STAMP_AVX2)
// The same with the instructions of newer machines (three-operand vector
// instructions, bit counts): the same bytes.
__attribute__((target("avx2,bmi"))) void StampBatch::combineInsideAvx2(const StampBrush& brush,
                                                                       int rFrom, int rTo,
                                                                       int rowFrom, int shift,
                                                                       int bw) {
    combineInsideHere(brush, rFrom, rTo, rowFrom, shift, bw);
}
#endif

MANDAP_ALWAYS_INLINE void StampBatch::combineInsideHere(const StampBrush& brush, int rFrom, int rTo,
                                                        int rowFrom, int shift, int bw) {
    // Only locals in the loops: a byte stored to the pixels' counts could be
    // any other value, which would then be loaded again.
    const int width = brush.width;
    const int16_t* const sb = brush.softBegin.data() + rFrom;
    const int16_t* const se = brush.softEnd.data() + rFrom;
    int16_t* const eb = erasedBegin_.data() + rowFrom;
    int16_t* const ee = erasedEnd_.data() + rowFrom;
    Pieces p;
    for (int c = 0; c < rTo - rFrom; c += 64) {
        findPieces(sb + c, se + c, eb + c, ee + c, std::min(rTo - rFrom - c, 64), shift, p);
        // keep[i * width + x - shift] is what the stamp keeps of the box's
        // pixel x of row i (from the first row of these 64); line[i * bw + x]
        // is that pixel's count.
        const uint8_t* const keep =
            brush.keep.data() + kStep + static_cast<ptrdiff_t>((rFrom + c) * width);
        uint8_t* const line =
            kept_.data() + static_cast<size_t>(rowFrom + c) * static_cast<size_t>(bw);
        int16_t* const b = eb + c;
        int16_t* const e = ee + c;
        // Combined either side of the row's wholly erased span, which then
        // grows over what this stamp has just erased wholly next to it.
        for (uint64_t m = p.left; m != 0; m &= m - 1) {
            const int i = std::countr_zero(m);
            const int from = p.leftFrom[i], to = p.leftTo[i];
            uint8_t* const at = line + static_cast<ptrdiff_t>(i * bw + from);
            const uint64_t erased = combine(at, keep + (i * width + from - shift), to - from);
            if (to == b[i])
                b[i] = static_cast<int16_t>(to - erasedRun(erased, to - from, true, at));
        }
        for (uint64_t m = p.right; m != 0; m &= m - 1) {
            const int i = std::countr_zero(m);
            const int from = p.rightFrom[i], to = p.rightTo[i];
            uint8_t* const at = line + static_cast<ptrdiff_t>(i * bw + from);
            const uint64_t erased = combine(at, keep + (i * width + from - shift), to - from);
            if (from == e[i])
                e[i] = static_cast<int16_t>(from + erasedRun(erased, to - from, false, at));
        }
        for (uint64_t m = p.several; m != 0; m &= m - 1) {
            const int i = std::countr_zero(m);
            combineBetween(rowFrom + c + i, p.leftFrom[i], p.rightTo[i],
                           keep + static_cast<ptrdiff_t>(i * width),
                           line + static_cast<ptrdiff_t>(i * bw), shift);
        }
    }
}

void StampBatch::combineClipped(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift,
                                int bw) {
    const int width = brush.width;
    const uint8_t* keep = brush.keep.data() + kStep + static_cast<size_t>(rFrom * width);
    uint8_t* line = kept_.data() + static_cast<size_t>(rowFrom) * static_cast<size_t>(bw);
    for (int r = rFrom, row = rowFrom; r < rTo; ++r, ++row, keep += width, line += bw) {
        // The stamp's soft pixels in the box; keep[x - shift] is what it
        // keeps of the box's pixel x.
        const Run& span = brush.softSpan[static_cast<size_t>(r)];
        const int from = std::max(shift + span.begin, 0), to = std::min(shift + span.end, bw);
        if (from >= to) continue;
        const int eb = erasedBegin_[static_cast<size_t>(row)],
                  ee = erasedEnd_[static_cast<size_t>(row)];
        if (eb > ee) {
            combineBetween(row, from, to, keep, line, shift);
            continue;
        }
        if (from < eb) {
            const int b = std::min(to, eb);
            const uint64_t erased = combine(line + from, keep + (from - shift), b - from);
            if (b == eb)
                erasedBegin_[static_cast<size_t>(row)] =
                    static_cast<int16_t>(eb - erasedRun(erased, b - from, true, line + from));
        }
        if (to > ee) {
            const int a = std::max(from, ee);
            const uint64_t erased = combine(line + a, keep + (a - shift), to - a);
            if (a == ee)
                erasedEnd_[static_cast<size_t>(row)] =
                    static_cast<int16_t>(ee + erasedRun(erased, to - a, false, line + a));
        }
    }
}

void StampBatch::combineBetween(int row, int from, int to, const uint8_t* keep, uint8_t* line,
                                int shift) {
    // Between the row's several spans, each growing the same way.
    int at = from;
    Run* before = nullptr;  // the erased span that ends at `at`
    for (Run *d = erased_.data() + runAt_[static_cast<size_t>(row)],
             *end = erased_.data() + runAt_[static_cast<size_t>(row) + 1];
         d != end && at < to; ++d) {
        if (d->end <= at) continue;
        if (d->begin >= to) break;
        if (d->begin > at) {
            combine(line + at, keep + (at - shift), d->begin - at);
            if (before)
                while (before->end < d->begin && line[before->end] == 0) ++before->end;
            while (d->begin > at && line[d->begin - 1] == 0) --d->begin;
        }
        at = d->end;
        before = d;
    }
    if (at < to) {
        combine(line + at, keep + (at - shift), to - at);
        if (before)
            while (before->end < to && line[before->end] == 0) ++before->end;
    }
}

void StampBatch::finish(cairo_surface_t* target, int x0, int y0, int bw, int bh) {
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // Per row: the pixels outside the merged solid runs scaled by what the
    // soft stamps left of them, the runs wholly erased, and what is kept put
    // back to 255 for the next batch.
    for (int row = 0; row < bh; ++row) {
        const size_t r = static_cast<size_t>(row);
        auto* px = reinterpret_cast<uint32_t*>(data + (y0 + row) * stride) + x0;
        const int from = std::max<int>(softFrom_[r], 0), to = std::min<int>(softTo_[r], bw);
        const uint8_t* line = from < to ? kept_.data() + r * static_cast<size_t>(bw) : nullptr;
        int at = from;
        for (int i = runAt_[r]; i < runAt_[r + 1]; ++i) {
            const Run& run = runs_[static_cast<size_t>(i)];
            if (at < to && at < run.begin) soften(px + at, line + at, std::min(run.begin, to) - at);
            at = std::max(at, run.end);
            std::memset(px + run.begin, 0, static_cast<size_t>(run.end - run.begin) * 4);
        }
        if (at < to) soften(px + at, line + at, to - at);
        if (from < to)
            std::memset(kept_.data() + r * static_cast<size_t>(bw) + from, 255,
                        static_cast<size_t>(to - from));
    }
    cairo_surface_mark_dirty_rectangle(target, x0, y0, bw, bh);
}

}  // namespace engine
