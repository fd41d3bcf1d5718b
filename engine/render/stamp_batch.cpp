#include "engine/render/stamp_batch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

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

std::map<BrushKey, BrushEntry>& brushCache() {
    static std::map<BrushKey, BrushEntry> cache;
    return cache;
}

int coveredPixels(double extent) {
    // A scale that lands a hair under a whole pixel still covers it.
    return static_cast<int>(std::ceil(std::fabs(extent) - 1e-3));
}

// Bytes the combining may read past the end of a brush's or the box's last row.
constexpr size_t kStep = 16;

std::shared_ptr<StampBrush> brushFromAlpha(const unsigned char* data, int w, int h, int stride) {
    auto brush = std::make_shared<StampBrush>();
    brush->width = w;
    brush->height = h;
    brush->solid.resize(static_cast<size_t>(h));
    brush->keep.resize(static_cast<size_t>(w) * static_cast<size_t>(h) + kStep, 255);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + y * stride;
        StampBrush::Run span{0, 0};
        for (int x = 0; x < w;) {
            brush->keep[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(255 - row[x]);
            if (row[x] == 255) {
                int start = x;
                while (x < w && row[x] == 255) {
                    brush->keep[static_cast<size_t>(y * w + x)] = 0;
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
        brush->oneRunRows = brush->oneRunRows && runs.size() <= 1;
        brush->softSpan.push_back(span);
        brush->soft = brush->soft || span.begin < span.end;
    }
    return brush;
}

// The kernels work on 16 pixels at a time where the compiler has vector types
// (SSE2 here, NEON on a phone), else one at a time; both give the same bytes.
#if defined(__GNUC__)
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

// What the soft stamps leave of a pixel: kept = kept * (1 - a), rounded down so
// that many faint passes end fully erased, not one short. As bytes, kept and
// the stamp's keep (255 - alpha) give kept * keep / 255 rounded down, and a
// keep of 255 leaves the pixel as it was. n pixels; both pointers may be read
// and `kept` written back unchanged up to 15 bytes past n.
inline void combine(uint8_t* kept, const uint8_t* keep, int n) {
#if MANDAP_STAMP_VECTORS
    // Past n the stamp keeps everything: 0 for the first 16 bytes, then 255.
    static const uint8_t past[32] = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                     0,   0,   0,   0,   0,   255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    for (int x = 0; x < n; x += 16) {
        const Bytes k = load(keep + x) | load(past + 16 - std::min(n - x, 16));
        const Words v =
            __builtin_convertvector(load(kept + x), Words) * __builtin_convertvector(k, Words);
        // v / 255 rounded down, for v < 65535.
        store(kept + x, __builtin_convertvector((v + 1 + (v >> 8)) >> 8, Bytes));
    }
#else
    for (int x = 0; x < n; ++x) {
        const unsigned v = static_cast<unsigned>(kept[x]) * keep[x];
        kept[x] = static_cast<uint8_t>((v + 1 + (v >> 8)) >> 8);
    }
#endif
}

// Each of n ARGB32 pixels times kept / 255, rounded: 255 leaves it, 0 clears it.
inline void soften(uint32_t* px, const uint8_t* kept, int n) {
    int x = 0;
#if MANDAP_STAMP_VECTORS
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
    static std::map<std::pair<int, int>, std::shared_ptr<const StampBrush>> cache;
    auto& slot = cache[{width, height}];
    if (!slot) {
        auto brush = std::make_shared<StampBrush>();
        brush->width = width;
        brush->height = height;
        brush->solid.assign(static_cast<size_t>(height), {{0, width}});
        brush->onlyRun.assign(static_cast<size_t>(height), {0, width});
        brush->softSpan.assign(static_cast<size_t>(height), {0, 0});
        slot = brush;
    }
    return slot;
}

void StampBatch::add(std::shared_ptr<const StampBrush> brush, int x, int y) {
    if (!brush) return;
    if (brushes_.empty() || brushes_.back() != brush) {
        if (std::find(brushes_.begin(), brushes_.end(), brush) == brushes_.end())
            brushes_.push_back(brush);
    }
    stamps_.push_back({brush.get(), x, y});
}

void StampBatch::apply(cairo_surface_t* target) {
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
    const int bw = x1 - x0, bh = y1 - y0;
    mergeSolid(x0, y0, bw, bh);
    softFrom_.assign(static_cast<size_t>(bh), INT_MAX);
    softTo_.assign(static_cast<size_t>(bh), INT_MIN);
    bool soft = false;
    for (const Stamp& s : stamps_) soft = soft || s.brush->soft;
    if (soft) combineSoft(x0, y0, bw);
    finish(target, x0, y0, bw, bh);
    stamps_.clear();
    brushes_.clear();
}

void StampBatch::mergeSolid(int x0, int y0, int bw, int bh) {
    rows_.resize(static_cast<size_t>(bh));
    for (auto& r : rows_) r.clear();
    // Each row's latest run is kept in a flat array, where the next stamp of a
    // stroke nearly always merges into it; a run that does not touch it pushes
    // it to the row's list. An unused row's latest run is one no run touches.
    constexpr Run kNone{INT_MAX / 2, INT_MIN / 2};
    last_.assign(static_cast<size_t>(bh), kNone);
    Run* const last = last_.data();
    auto push = [&](int row, int b, int e) {
        Run& l = last[row];
        if (l.begin < l.end) addRun(rows_[static_cast<size_t>(row)], l.begin, l.end);
        l = {b, e};
    };
    for (const Stamp& s : stamps_) {
        const StampBrush& brush = *s.brush;
        const int rFrom = std::max(0, y0 - s.y), rTo = std::min(brush.height, y0 + bh - s.y);
        const int shift = s.x - x0;
        if (brush.oneRunRows && shift >= 0 && shift + brush.width <= bw) {
            // Wholly inside the box across, as nearly every stamp is. Only
            // locals here: the stores to the runs would otherwise reload them.
            const Run* only = brush.onlyRun.data() + rFrom;
            const Run* const onlyEnd = brush.onlyRun.data() + rTo;
            Run* l = last + (s.y + rFrom - y0);
            for (; only != onlyEnd; ++only, ++l) {
                const int b = only->begin + shift, e = only->end + shift;
                if (b >= e) continue;
                const int lb = l->begin, le = l->end;
                if (b <= le && e >= lb) {
                    l->begin = std::min(lb, b);
                    l->end = std::max(le, e);
                } else {
                    push(static_cast<int>(l - last), b, e);
                }
            }
            continue;
        }
        for (int r = rFrom; r < rTo; ++r) {
            const int row = s.y + r - y0;
            for (const StampBrush::Run& run : brush.solid[static_cast<size_t>(r)]) {
                const int b = std::max(shift + run.begin, 0), e = std::min(shift + run.end, bw);
                if (b >= e) continue;
                Run& l = last[row];
                if (b <= l.end && e >= l.begin) {
                    l.begin = std::min(l.begin, b);
                    l.end = std::max(l.end, e);
                } else {
                    push(row, b, e);
                }
            }
        }
    }
    runs_.clear();
    runAt_.resize(static_cast<size_t>(bh) + 1);
    for (size_t row = 0; row < rows_.size(); ++row) {
        auto& runs = rows_[row];
        if (last[row].begin < last[row].end) addRun(runs, last[row].begin, last[row].end);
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
}

void StampBatch::combineSoft(int x0, int y0, int bw) {
    const int bh = static_cast<int>(softFrom_.size());
    if (kept_.size() < static_cast<size_t>(bw) * static_cast<size_t>(bh) + kStep)
        kept_.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh) + kStep, 255);
    // Per row, its one wholly erased span: its solid run, or one right of
    // the box for a row without any; a row of several runs is marked {1, 0}
    // and takes them from erased_.
    erased_ = runs_;
    one_.resize(static_cast<size_t>(bh));
    for (int row = 0; row < bh; ++row) {
        const int n = runAt_[row + 1] - runAt_[row];
        one_[static_cast<size_t>(row)] = n == 1   ? runs_[static_cast<size_t>(runAt_[row])]
                                         : n == 0 ? Run{INT_MAX / 2, INT_MAX / 2}
                                                  : Run{1, 0};
    }
    Run* const one = one_.data();
    uint8_t* const kept = kept_.data();
    int* const softFrom = softFrom_.data();
    int* const softTo = softTo_.data();
    for (const Stamp& s : stamps_) {
        const StampBrush& brush = *s.brush;
        if (!brush.soft) continue;
        // Only locals in the loop: a byte stored to the pixels' counts could
        // be any other value, which would then be loaded again.
        const int rFrom = std::max(0, y0 - s.y), rTo = std::min(brush.height, y0 + bh - s.y);
        if (rFrom >= rTo) continue;
        const int shift = s.x - x0;  // target x less x0 of the stamp's left edge
        const int width = brush.width;
        const int rowFrom = s.y + rFrom - y0;
        const Run* span = brush.softSpan.data() + rFrom;
        const Run* const spanEnd = brush.softSpan.data() + rTo;
        // keep[x - shift] is what the stamp keeps of the box's pixel x.
        const uint8_t* keep = brush.keep.data() + static_cast<size_t>(rFrom * width);
        uint8_t* line = kept + static_cast<size_t>(rowFrom) * static_cast<size_t>(bw);
        Run* e = one + rowFrom;
        int* from_ = softFrom + rowFrom;
        int* to_ = softTo + rowFrom;
        for (; span != spanEnd; ++span, keep += width, line += bw, ++e, ++from_, ++to_) {
            // The stamp's soft pixels in the box.
            const int from = std::max(shift + span->begin, 0), to = std::min(shift + span->end, bw);
            if (from >= to) continue;
            int eb = e->begin, ee = e->end;
            if (eb <= ee) {
                // Combined either side of the wholly erased span, which then
                // grows over what this stamp has just erased wholly next to it.
                if (from < eb) {
                    const int b = std::min(to, eb);
                    combine(line + from, keep + (from - shift), b - from);
                    *from_ = std::min(*from_, from);
                    *to_ = std::max(*to_, b);
                    if (b == eb) {
                        while (eb > from && line[eb - 1] == 0) --eb;
                        e->begin = eb;
                    }
                }
                if (to > ee) {
                    const int a = std::max(from, ee);
                    combine(line + a, keep + (a - shift), to - a);
                    *from_ = std::min(*from_, a);
                    *to_ = std::max(*to_, to);
                    if (a == ee) {
                        while (ee < to && line[ee] == 0) ++ee;
                        e->end = ee;
                    }
                }
                continue;
            }
            // Between several spans, each growing the same way.
            *from_ = std::min(*from_, from);
            *to_ = std::max(*to_, to);
            const int row = static_cast<int>(e - one);
            int at = from;
            Run* before = nullptr;  // the erased span that ends at `at`
            for (Run *d = erased_.data() + runAt_[row], *end = erased_.data() + runAt_[row + 1];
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
        const int from = softFrom_[r], to = softTo_[r];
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
