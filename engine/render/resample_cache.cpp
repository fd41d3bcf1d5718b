#include "engine/render/resample_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/memory_budgets.h"
#include "engine/render/render_settings.h"
#include "engine/render/turned_paint.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// Everything the resampled pixels depend on. The entry holds a reference to
// the source, so no other surface can take its address while the entry lives.
struct Key {
    cairo_surface_t* source;
    int width, height;
    double m[6];
    cairo_operator_t op;
    bool opaque;
    bool operator==(const Key& o) const {
        return source == o.source && width == o.width && height == o.height && op == o.op &&
               opaque == o.opaque && std::memcmp(m, o.m, sizeof m) == 0;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = reinterpret_cast<uintptr_t>(k.source) * 0x9e3779b97f4a7c15ull;
        for (double v : k.m) {
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 0x100000001b3ull;
        }
        return static_cast<size_t>(
            h ^ static_cast<uint64_t>(k.op) ^ (k.opaque ? 0x5bd1e995ull : 0) ^
            (static_cast<uint64_t>(k.width) << 32) ^ static_cast<uint64_t>(k.height));
    }
};

struct Entry {
    cairo_surface_t* pixels = nullptr;  // null: seen once, not kept yet
    int x = 0, y = 0;                   // where pixels' top left lands on the target
    // Within pixels, a box where every pixel is opaque (empty if none): OVER
    // at full opacity there is a plain copy.
    int solidX0 = 0, solidY0 = 0, solidX1 = 0, solidY1 = 0;
    uint64_t lastFrame = 0;
    size_t bytes = 0;
};

// Bounds for a host that never draws a frame (entries then never age) and for
// a scene moving hundreds of pictures; the bytes are kResampleBudget.
constexpr size_t kMaxEntries = 4096;

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    size_t bytes = 0;
    uint64_t frame = 1;
    uint64_t releasesSeen = 0;
    cairo_surface_t* scratch = nullptr;
    int scratchWidth = 0, scratchHeight = 0;

    void drop(Entry& e) {
        if (e.pixels) cairo_surface_destroy(e.pixels);
        bytes -= e.bytes;
    }
    void erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
        drop(it->second);
        cairo_surface_destroy(it->first.source);
        entries.erase(it);
    }
    // Lets the least recently drawn copies but `keep` go until `more` bytes
    // fit, or none is left.
    void makeRoom(size_t more, const Entry* keep) {
        while (bytes + more > kResampleBudget) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (!it->second.pixels || &it->second == keep) continue;
                if (oldest == entries.end() || it->second.lastFrame < oldest->second.lastFrame)
                    oldest = it;
            }
            if (oldest == entries.end()) return;
            erase(oldest);
        }
    }
    // Lets go of the entries whose source nothing but they hold: a picture
    // of a scene that went, whose pixels they alone keep alive. Frames age
    // entries out too, but paints into a canvas come between frames, and a
    // host may stop drawing frames altogether.
    void dropGoneSources() {
        std::unordered_map<cairo_surface_t*, unsigned> held;
        for (const auto& [key, e] : entries) ++held[key.source];
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (cairo_surface_get_reference_count(it->first.source) <= held[it->first.source])
                erase(it);
            it = next;
        }
    }
    void clear() {
        for (auto& [key, e] : entries) {
            drop(e);
            cairo_surface_destroy(key.source);
        }
        entries.clear();
        bytes = 0;
    }
    ~Cache() {
        clear();
        if (scratch) cairo_surface_destroy(scratch);
    }
};

}  // namespace

struct ResamplePart {
    Cache cache;
    // Set only by KeepEveryResampling, which puts back what it found.
    bool keepingEvery = false;
};
ENGINE_CONTEXT_PART_DEFINE(ResamplePart)

namespace {

Cache& cache() {
    return context().resamplings->cache;
}

cairo_surface_t* scratchFor(Cache& c, int width, int height) {
    // cairo leaves a surface it failed on in an error state for good.
    const bool broken = c.scratch && cairo_surface_status(c.scratch) != CAIRO_STATUS_SUCCESS;
    if (!c.scratch || broken || c.scratchWidth < width || c.scratchHeight < height) {
        if (c.scratch) cairo_surface_destroy(c.scratch);
        c.scratchWidth = std::max(width, c.scratchWidth);
        c.scratchHeight = std::max(height, c.scratchHeight);
        c.scratch =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.scratchWidth, c.scratchHeight);
    }
    return cairo_surface_status(c.scratch) == CAIRO_STATUS_SUCCESS ? c.scratch : nullptr;
}

bool opaqueBox(const unsigned char* data, int stride, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = x0; x < x1; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// The box of an opaque picture's resampling whose pixels are all opaque: all
// but the edge pixels the filter softens, when the picture stays upright;
// along an axis it is drawn on unscaled at a whole-pixel offset, none is soft.
void findSolidBox(Entry& e, const cairo_matrix_t& m, int width, int height) {
    if (m.xy != 0 || m.yx != 0) return;
    auto span = [](double scale, double offset, int n, int origin, int& lo, int& hi) {
        const double a = offset, b = offset + scale * n;
        lo = static_cast<int>(std::ceil(std::min(a, b))) + 1;
        hi = static_cast<int>(std::floor(std::max(a, b))) - 1;
        wholePixelSpan(scale, offset, n, lo, hi);
        lo -= origin;
        hi -= origin;
    };
    int x0, x1, y0, y1;
    span(m.xx, m.x0, width, e.x, x0, x1);
    span(m.yy, m.y0, height, e.y, y0, y1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, cairo_image_surface_get_width(e.pixels));
    y1 = std::min(y1, cairo_image_surface_get_height(e.pixels));
    if (x0 >= x1 || y0 >= y1) return;
    // Checked, not assumed: the copy must be what OVER would give.
    if (!opaqueBox(cairo_image_surface_get_data(e.pixels), cairo_image_surface_get_stride(e.pixels),
                   x0, y0, x1, y1))
        return;
    e.solidX0 = x0;
    e.solidY0 = y0;
    e.solidX1 = x1;
    e.solidY1 = y1;
}

// The direct paint onto a transparent target, cut to the box it can reach.
bool resample(Cache& c, Entry& e, cairo_surface_t* source, int width, int height, bool opaque,
              const cairo_matrix_t& m, int x0, int y0, int x1, int y1) {
    cairo_surface_t* scratch = scratchFor(c, x1, y1);
    if (!scratch) return false;
    cairo_t* sc = cairo_create(scratch);
    cairo_rectangle(sc, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(sc);
    cairo_set_operator(sc, CAIRO_OPERATOR_CLEAR);
    cairo_paint(sc);
    cairo_set_operator(sc, CAIRO_OPERATOR_OVER);
    // A turned picture is sampled as it is when painted directly, so the kept
    // copy gives the same pixels.
    if (!isTurned(m) || !paintTurned(sc, source, m, 1.0f, CAIRO_OPERATOR_OVER, true)) {
        cairo_set_matrix(sc, &m);
        cairo_set_source_surface(sc, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(sc), CAIRO_FILTER_BILINEAR);
        cairo_paint(sc);
    }
    const bool failed = cairo_status(sc) != CAIRO_STATUS_SUCCESS;
    cairo_destroy(sc);
    if (failed) return false;

    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pixels);
        return false;
    }
    cairo_t* pc = cairo_create(pixels);
    cairo_set_operator(pc, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(pc, scratch, -x0, -y0);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_surface_flush(pixels);
    e.pixels = pixels;
    e.x = x0;
    e.y = y0;
    if (opaque) findSolidBox(e, m, width, height);
    e.bytes = static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4;
    c.bytes += e.bytes;
    return true;
}

}  // namespace

bool paintResampled(cairo_t* cr, cairo_surface_t* source, int width, int height, bool opaque,
                    const cairo_matrix_t& m, float opacity, cairo_operator_t op) {
    if (renderSettings().naive || !renderSettings().keepResampled || !source || width <= 0 ||
        height <= 0)
        return false;
    if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_ADD) return false;
    cairo_surface_t* target = cairo_get_target(cr);
    if (target != cairo_get_group_target(cr) || !isPlainImage(target)) return false;
    const int tw = cairo_image_surface_get_width(target),
              th = cairo_image_surface_get_height(target);

    // The device box of the picture, a pixel wider all round for the filter's
    // reach, on the target.
    double xs[4], ys[4];
    const double corners[4][2] = {
        {0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
    for (int i = 0; i < 4; ++i) {
        xs[i] = corners[i][0];
        ys[i] = corners[i][1];
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    }
    double left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
    double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    if (!std::isfinite(left + right + top + bottom)) return false;
    // The filter reaches half a picture pixel past the picture's edge: a pixel
    // unscaled, more where the picture is drawn larger.
    const double reachX = std::ceil((std::fabs(m.xx) + std::fabs(m.xy)) / 2) + 1,
                 reachY = std::ceil((std::fabs(m.yx) + std::fabs(m.yy)) / 2) + 1;
    int x0 = static_cast<int>(std::clamp(std::floor(left) - reachX, 0.0, double(tw)));
    int y0 = static_cast<int>(std::clamp(std::floor(top) - reachY, 0.0, double(th)));
    int x1 = static_cast<int>(std::clamp(std::ceil(right) + reachX, 0.0, double(tw)));
    int y1 = static_cast<int>(std::clamp(std::ceil(bottom) + reachY, 0.0, double(th)));
    if (x0 >= x1 || y0 >= y1) return true;  // wholly off the target: nothing shows

    ResamplePart& part = *context().resamplings;
    const bool keepingEvery = part.keepingEvery;
    Cache& c = part.cache;
    if (c.releasesSeen != picturesReleased()) {
        c.releasesSeen = picturesReleased();
        c.dropGoneSources();
    }
    Key key{source, width, height, {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}, op, opaque};
    auto it = c.entries.find(key);
    const size_t bytes = static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4;
    if (it == c.entries.end()) {
        // Seen once: a picture in motion never comes back to the same matrix,
        // so only one seen in an earlier frame is worth keeping.
        if (c.entries.size() >= kMaxEntries) c.clear();
        cairo_surface_reference(source);
        it = c.entries.emplace(key, Entry{nullptr, 0, 0, 0, 0, 0, 0, c.frame, 0}).first;
        if (!keepingEvery) return false;
    }
    Entry& e = it->second;
    if (!e.pixels) {
        if (e.lastFrame == c.frame && !keepingEvery) return false;
        // Past the budget a new copy is not kept, so the ones drawn every
        // frame stay put; one that must be kept (a part of a frame drawn
        // again) makes room, the least recently drawn going first.
        if (c.bytes + bytes > kResampleBudget) {
            if (!keepingEvery) return false;
            c.makeRoom(bytes, &e);
        }
        if (!resample(c, e, source, width, height, opaque, m, x0, y0, x1, y1)) return false;
    }
    e.lastFrame = c.frame;

    cairo_identity_matrix(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, e.pixels, e.x, e.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (opacity < 1.0f) {
        cairo_paint_with_alpha(cr, opacity);
    } else if (op == CAIRO_OPERATOR_OVER && e.solidX0 < e.solidX1) {
        // The opaque box copied, the soft rim around it composited.
        const int w = cairo_image_surface_get_width(e.pixels),
                  h = cairo_image_surface_get_height(e.pixels);
        auto paintBox = [&](int bx0, int by0, int bx1, int by1, cairo_operator_t boxOp) {
            if (bx0 >= bx1 || by0 >= by1) return;
            cairo_save(cr);
            cairo_rectangle(cr, e.x + bx0, e.y + by0, bx1 - bx0, by1 - by0);
            cairo_clip(cr);
            cairo_set_operator(cr, boxOp);
            cairo_paint(cr);
            cairo_restore(cr);
        };
        paintBox(e.solidX0, e.solidY0, e.solidX1, e.solidY1, CAIRO_OPERATOR_SOURCE);
        paintBox(0, 0, w, e.solidY0, op);
        paintBox(0, e.solidY1, w, h, op);
        paintBox(0, e.solidY0, e.solidX0, e.solidY1, op);
        paintBox(e.solidX1, e.solidY0, w, e.solidY1, op);
    } else {
        cairo_paint(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return true;
}

bool isPlainImage(cairo_surface_t* s) {
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
        return false;
    double dx = 0, dy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(s, &dx, &dy);
    cairo_surface_get_device_scale(s, &sx, &sy);
    return dx == 0 && dy == 0 && sx == 1 && sy == 1;
}

void beginResampleFrame() {
    Cache& c = cache();
    if (c.releasesSeen != picturesReleased()) {
        c.releasesSeen = picturesReleased();
        c.dropGoneSources();
    }
    // Whatever was not drawn in the frame just finished has moved or gone.
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        auto next = std::next(it);
        if (it->second.lastFrame < c.frame) c.erase(it);
        it = next;
    }
    ++c.frame;
}

void KeepEveryResampling::engage() {
    bool& keeping = context().resamplings->keepingEvery;
    before_ = keeping;
    keeping = true;
}

void KeepEveryResampling::disengage() {
    context().resamplings->keepingEvery = before_;
}

size_t resampledBytes() {
    return cache().bytes;
}

size_t keptResamplings() {
    size_t n = 0;
    for (const auto& [key, e] : cache().entries) n += e.pixels != nullptr;
    return n;
}

void clearResampleCache() {
    cache().clear();
}

}  // namespace engine
