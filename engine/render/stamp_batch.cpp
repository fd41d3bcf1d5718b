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

std::shared_ptr<StampBrush> brushFromAlpha(const unsigned char* data, int w, int h, int stride) {
    auto brush = std::make_shared<StampBrush>();
    brush->width = w;
    brush->height = h;
    brush->solid.resize(static_cast<size_t>(h));
    brush->soft.resize(static_cast<size_t>(h));
    brush->softGroups.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + y * stride;
        for (int x = 0; x < w;) {
            if (row[x] == 255) {
                int start = x;
                while (x < w && row[x] == 255) ++x;
                brush->solid[static_cast<size_t>(y)].push_back({start, x});
            } else {
                if (row[x] != 0) brush->soft[static_cast<size_t>(y)].push_back({x, row[x]});
                ++x;
            }
        }
        const auto& runs = brush->solid[static_cast<size_t>(y)];
        brush->onlyRun.push_back(runs.size() == 1 ? runs.front() : StampBrush::Run{0, 0});
        const auto& soft = brush->soft[static_cast<size_t>(y)];
        auto& groups = brush->softGroups[static_cast<size_t>(y)];
        for (size_t i = 0; i < soft.size(); ++i) {
            if (i == 0 || soft[i].x != soft[i - 1].x + 1)
                groups.push_back({static_cast<int>(i), static_cast<int>(i) + 1});
            else
                groups.back().end = static_cast<int>(i) + 1;
        }
        brush->groupStart.push_back(static_cast<int>(brush->groups.size()));
        for (const StampBrush::Run& g : groups) {
            brush->groups.push_back({soft[static_cast<size_t>(g.begin)].x, g.end - g.begin,
                                     static_cast<int>(brush->flatAlpha.size())});
            for (int i = g.begin; i < g.end; ++i)
                brush->flatAlpha.push_back(soft[static_cast<size_t>(i)].alpha);
        }
    }
    brush->groupStart.push_back(static_cast<int>(brush->groups.size()));
    return brush;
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
        brush->groupStart.assign(static_cast<size_t>(height) + 1, 0);
        brush->soft.resize(static_cast<size_t>(height));
        brush->softGroups.resize(static_cast<size_t>(height));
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
    // How much of each soft pixel is erased, 0..255; all 0 between batches.
    if (erase_.size() < static_cast<size_t>(bw) * static_cast<size_t>(bh))
        erase_.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
    softFrom_.assign(static_cast<size_t>(bh), INT_MAX);
    softTo_.assign(static_cast<size_t>(bh), INT_MIN);
    rows_.resize(static_cast<size_t>(bh));
    for (auto& r : rows_) r.clear();

    // Each row's latest run is kept in a flat array, where the next stamp of a
    // stroke nearly always merges into it; a run that does not touch it pushes
    // it to the row's list.
    last_.assign(static_cast<size_t>(bh), Run{0, 0});
    auto put = [&](size_t row, int b, int e) {
        Run& last = last_[row];
        if (b <= last.end && e >= last.begin && last.begin < last.end) {
            last.begin = std::min(last.begin, b);
            last.end = std::max(last.end, e);
            return;
        }
        if (last.begin < last.end) addRun(rows_[row], last.begin, last.end);
        last = {b, e};
    };
    for (const Stamp& s : stamps_) {
        int rFrom = std::max(0, y0 - s.y), rTo = std::min(s.brush->height, y1 - s.y);
        const StampBrush& brush = *s.brush;
        for (int r = rFrom; r < rTo; ++r) {
            const size_t row = static_cast<size_t>(s.y + r - y0);
            const Run& only = brush.onlyRun[static_cast<size_t>(r)];
            if (only.begin < only.end) {
                int b = std::max(s.x + only.begin, x0), e = std::min(s.x + only.end, x1);
                if (b < e) put(row, b - x0, e - x0);
                continue;
            }
            for (const StampBrush::Run& run : brush.solid[static_cast<size_t>(r)]) {
                int b = std::max(s.x + run.begin, x0), e = std::min(s.x + run.end, x1);
                if (b < e) put(row, b - x0, e - x0);
            }
        }
    }
    for (size_t row = 0; row < last_.size(); ++row)
        if (last_[row].begin < last_[row].end) addRun(rows_[row], last_[row].begin, last_[row].end);
    for (size_t row = 0; row < rows_.size(); ++row) {
        auto& runs = rows_[row];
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
    }
    oneRun_.resize(rows_.size());
    for (size_t row = 0; row < rows_.size(); ++row)
        oneRun_[row] = rows_[row].size() == 1 ? rows_[row].front() : Run{0, 0};
    // Soft pixels compound like successive stamps: kept = (1 - e) * (1 - a),
    // rounded down so that many faint passes end fully erased, not one short.
    for (const Stamp& s : stamps_) {
        int rFrom = std::max(0, y0 - s.y), rTo = std::min(s.brush->height, y1 - s.y);
        for (int r = rFrom; r < rTo; ++r) {
            const size_t row = static_cast<size_t>(s.y + r - y0);
            uint8_t* line = erase_.data() + row * static_cast<size_t>(bw);
            const StampBrush& brush = *s.brush;
            const uint8_t* alpha = brush.flatAlpha.data();
            const Run& only = oneRun_[row];
            const bool single = only.begin < only.end;
            for (int gi = brush.groupStart[static_cast<size_t>(r)],
                     ge = brush.groupStart[static_cast<size_t>(r) + 1];
                 gi < ge; ++gi) {
                const StampBrush::Group& g = brush.groups[static_cast<size_t>(gi)];
                // The group's pixels on the target, less what a merged solid run
                // already erased (a group touches at most the runs at its ends).
                const int shift = s.x + g.x - x0;  // target x of the group's first pixel
                int from = std::max(shift, 0), to = std::min(shift + g.length, bw);
                if (single) {
                    if (only.begin <= from && from < only.end) from = only.end;
                    if (only.begin < to && to <= only.end) to = only.begin;
                } else {
                    for (const Run& run : rows_[row]) {
                        if (run.begin <= from && from < run.end) from = run.end;
                        if (run.begin < to && to <= run.end) to = run.begin;
                    }
                }
                if (from >= to) continue;
                softFrom_[row] = std::min(softFrom_[row], from);
                softTo_[row] = std::max(softTo_[row], to);
                const uint8_t* a = alpha + g.alphaAt - shift;
                for (int x = from; x < to; ++x) {
                    // kept = (1 - e)(1 - a), without a branch so it vectorises;
                    // (v + 1 + (v >> 8)) >> 8 is v / 255 rounded down for v < 65535.
                    unsigned v = (255u - line[x]) * (255u - a[x]);
                    line[x] = static_cast<uint8_t>(255u - ((v + 1 + (v >> 8)) >> 8));
                }
            }
        }
    }

    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // Per row: the soft pixels outside the merged solid runs combined with the
    // pixels, the runs wholly erased, and the counts put back to 0 for the
    // next batch (soft pixels inside a run were counted too).
    auto soften = [](uint32_t* px, uint8_t* line, int from, int to) {
        for (int x = from; x < to; ++x) {
            unsigned e = line[x];
            if (e == 0) continue;
            line[x] = 0;
            if (e == 255) {
                px[x] = 0;
                continue;
            }
            unsigned k = 255 - e;
            uint32_t p = px[x];
            auto ch = [&](int shift) { return (((p >> shift) & 0xffu) * k + 127) / 255 << shift; };
            px[x] = ch(24) | ch(16) | ch(8) | ch(0);
        }
    };
    for (int row = 0; row < bh; ++row) {
        const size_t r = static_cast<size_t>(row);
        auto* px = reinterpret_cast<uint32_t*>(data + (y0 + row) * stride) + x0;
        uint8_t* line = erase_.data() + r * static_cast<size_t>(bw);
        const int from = softFrom_[r], to = softTo_[r];
        int at = from;
        for (const Run& run : rows_[r]) {
            if (at < to && at < run.begin) soften(px, line, at, std::min(run.begin, to));
            at = std::max(at, run.end);
            std::memset(px + run.begin, 0, static_cast<size_t>(run.end - run.begin) * 4);
            const int zb = std::max(run.begin, from), ze = std::min(run.end, to);
            if (zb < ze) std::memset(line + zb, 0, static_cast<size_t>(ze - zb));
        }
        if (at < to) soften(px, line, at, to);
    }
    cairo_surface_mark_dirty_rectangle(target, x0, y0, bw, bh);
    stamps_.clear();
    brushes_.clear();
}

}  // namespace engine
