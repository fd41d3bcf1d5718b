#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/blend_mode.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/content_extent.h"
#include "engine/render/label_drawing.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/turned_paint.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// Past this many boxes they are drawn as the one box around them all.
constexpr size_t kMaxBoxes = 16;
// Past this share of the target, drawing it all is as cheap and simpler.
constexpr double kWholeShare = 0.6;
// Pixels a paint can reach beyond its exact outline: the filter's reach and
// whole-pixel snapping, with room to spare.
constexpr double kMargin = 2.0;

struct Hasher {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    void word(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
    }
    void f(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    void ptr(const void* p) { word(reinterpret_cast<uintptr_t>(p)); }
    void affine(const Affine& a) { f(a.a), f(a.b), f(a.c), f(a.d), f(a.tx), f(a.ty); }
    void text(const std::string& s) {
        word(s.size());
        for (char c : s) word(static_cast<unsigned char>(c));
    }
    void color(const Color3B& c) { word((uint64_t{c.r} << 16) | (uint64_t{c.g} << 8) | c.b); }
    void color(const Color4B& c) {
        word((uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a);
    }
    void blend(const BlendFunc& b) {
        word((static_cast<uint64_t>(b.src) << 16) | static_cast<uint64_t>(b.dst));
    }
};

struct Bounds {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    void point(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // The rectangle (0, 0) - (w, h) through m.
    void rect(const cairo_matrix_t& m, double w, double h) {
        const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (const auto& c : corners) {
            double x = c[0], y = c[1];
            cairo_matrix_transform_point(&m, &x, &y);
            point(x, y);
        }
    }
    // Where the bilinear filter can carry a w x h picture's pixels through m:
    // half a picture pixel past its edge, which is many target pixels when
    // it is drawn large.
    void sampled(const cairo_matrix_t& m, double w, double h) {
        cairo_matrix_t shifted = m;
        cairo_matrix_translate(&shifted, -0.5, -0.5);
        rect(shifted, w + 1.0, h + 1.0);
    }
    // Where the bilinear filter can carry extent's content through m: target
    // pixels whose centre lands within a pixel (either way) of a content
    // pixel's centre. That is inside its box widened by half a pixel, and
    // inside its disc widened by a pixel's diagonal.
    void content(const cairo_matrix_t& m, const ContentExtent& e) {
        if (!e.any) return;
        Bounds inBox;
        cairo_matrix_t shifted = m;
        cairo_matrix_translate(&shifted, e.x0 - 0.5, e.y0 - 0.5);
        inBox.rect(shifted, e.x1 - e.x0 + 1.0, e.y1 - e.y0 + 1.0);
        double cx = e.cx, cy = e.cy;
        cairo_matrix_transform_point(&m, &cx, &cy);
        const double r = e.radius + std::sqrt(2.0);
        const double hx = r * std::hypot(m.xx, m.xy), hy = r * std::hypot(m.yx, m.yy);
        point(std::max(inBox.x0, cx - hx), std::max(inBox.y0, cy - hy));
        point(std::min(inBox.x1, cx + hx), std::min(inBox.y1, cy + hy));
    }
    PixelBox box(int width, int height, double margin = kMargin) const {
        if (!(x0 <= x1 && y0 <= y1) || !std::isfinite(x0 + x1 + y0 + y1)) return {};
        auto clampTo = [](double v, int limit) {
            return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
        };
        return {clampTo(std::floor(x0 - margin), width), clampTo(std::floor(y0 - margin), height),
                clampTo(std::ceil(x1 + margin), width), clampTo(std::ceil(y1 + margin), height)};
    }
};

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

double largestScale(const Affine& w) {
    return std::max(std::hypot(static_cast<double>(w.a), static_cast<double>(w.b)),
                    std::hypot(static_cast<double>(w.c), static_cast<double>(w.d)));
}

// A paint through m is a whole-pixel copy, the same under any clip.
bool wholePixels(const cairo_matrix_t& m) {
    auto nearly = [](double v, double t) { return std::fabs(v - t) < 1e-4; };
    return nearly(m.xy, 0) && nearly(m.yx, 0) && nearly(m.xx, 1) && nearly(m.yy, 1);
}

template <typename T>
std::shared_ptr<const void> held(const std::shared_ptr<T>& p) {
    return std::static_pointer_cast<const void>(p);
}

std::shared_ptr<const void> heldSurface(cairo_surface_t* s) {
    cairo_surface_reference(s);
    return {s, [](const void* p) {
                cairo_surface_destroy(static_cast<cairo_surface_t*>(const_cast<void*>(p)));
            }};
}

}  // namespace

// One drawn item summed up.
struct ItemSummary {
    uint64_t hash = 0;
    PixelBox box;
    // The box of the whole picture where box is only that of its content:
    // whether the boxes cut it decides how it is drawn.
    PixelBox full;
    bool drawn = false;  // false: it paints no pixel at all
    // Its pixels do not depend on the clip they are drawn under (whole-pixel
    // copies, and pictures and labels drawn from kept resamplings).
    bool clipFree = false;
    // Where it paints every pixel opaque, whatever lay beneath (empty if
    // nowhere known).
    PixelBox opaque;
    // A canvas: its pixels' version, and how its pixels map to the device.
    const CairoCanvasBackend* canvas = nullptr;
    uint64_t version = 0;
    cairo_matrix_t canvasMatrix{};
};

namespace {

ItemSummary summarise(const DrawList& list, const DrawItem& item, const Affine& rootWorld,
                      int width, int height, std::vector<std::shared_ptr<const void>>& holding) {
    ItemSummary out;
    // As the painter skips them: nothing of these reaches a pixel.
    if (item.opacity <= 0.0f) return out;
    const Affine& w = item.world;
    if (std::fabs(static_cast<double>(w.a) * w.d - static_cast<double>(w.b) * w.c) < 1e-6)
        return out;
    const PixelBox whole{0, 0, width, height};
    Hasher h;
    h.ptr(item.name.id);
    h.word(static_cast<uint64_t>(item.kind));
    h.affine(w);
    h.f(item.opacity);
    PixelBox limit = whole;
    for (int c = item.clip; c >= 0; c = list.clips[static_cast<size_t>(c)].parent) {
        const DrawClip& dc = list.clips[static_cast<size_t>(c)];
        h.affine(dc.world);
        h.f(dc.size.width), h.f(dc.size.height);
        Bounds b;
        b.rect(deviceMatrix(dc.world, height), dc.size.width, dc.size.height);
        limit = intersect(limit, b.box(width, height, 1.0));
    }
    Bounds b, full;
    bool unbounded = false;
    if (item.kind == DrawKind::SPRITE) {
        const PicturePtr& picture = *item.picture;
        if (!picture || !picture->surface() || picture->width <= 0 || picture->height <= 0)
            return out;
        holding.push_back(held(picture));
        h.ptr(picture.get());
        h.color(item.color);
        h.blend(item.blend);
        BlendMode mode = blendMode(item.blend);
        if (mode.noop) return out;
        unbounded = mode.unbounded;
        cairo_matrix_t m = pictureMatrix(w, picture->height, height);
        bool resampled = (mode.op == CAIRO_OPERATOR_OVER || mode.op == CAIRO_OPERATOR_ADD) &&
                         (item.color == Color3B::WHITE || !isWhitePicture(picture));
        out.clipFree = !unbounded && (wholePixels(m) || resampled);
        // Where its content cannot reach it changes nothing, so its box is that
        // of its content, if its pixels there do not depend on the clip.
        // Turned, it is sampled pixel by pixel whatever the clip: a turning
        // picture's disc stays put as it turns. Upright, the boxes then cut its
        // whole picture and it is drawn from a resampling of its own, which
        // costs a resampling a frame while it moves; that is worth it for a
        // picture mostly clear (a pair of closed eyes over a whole figure).
        b.sampled(m, picture->width, picture->height);
        if (out.clipFree && item.clip < 0) {
            Bounds content;
            content.content(m, stillContentExtent(picture->surface()));
            if (isTurned(m)) {
                b = content;
            } else if (2 * content.box(width, height).area() <= b.box(width, height).area()) {
                full = b;
                b = content;
            }
        }
        // An opaque picture upright at full opacity: a target pixel whose
        // sample's four neighbours lie inside it is opaque (a tint keeps the
        // alpha), a pixel in from that for rounding; along an axis it is
        // drawn on unscaled, on whole pixels, every pixel it covers.
        if (picture->opaque && mode.op == CAIRO_OPERATOR_OVER && item.opacity >= 1.0f &&
            !isTurned(m) && item.clip < 0 && picture->width > 2 && picture->height > 2) {
            Bounds inner;
            cairo_matrix_t in = m;
            cairo_matrix_translate(&in, 0.5, 0.5);
            inner.rect(in, picture->width - 1.0, picture->height - 1.0);
            if (std::isfinite(inner.x0 + inner.x1 + inner.y0 + inner.y1)) {
                auto within = [](double v, int size) {
                    return static_cast<int>(std::clamp(v, -1.0, size + 1.0));
                };
                PixelBox o{within(std::ceil(inner.x0) + 1, width),
                           within(std::ceil(inner.y0) + 1, height),
                           within(std::floor(inner.x1) - 1, width),
                           within(std::floor(inner.y1) - 1, height)};
                wholePixelSpan(m.xx, m.x0, picture->width, o.x0, o.x1);
                wholePixelSpan(m.yy, m.y0, picture->height, o.y0, o.y1);
                out.opaque = intersect(o, whole);
            }
        }
    } else if (item.kind == DrawKind::LABEL) {
        int lw = 0, lh = 0;
        renderedLabelSize(item, lw, lh);
        if (lw <= 0 || lh <= 0) return out;
        const TextLook& look = *item.text;
        h.text(look.text);
        h.text(look.font);
        h.f(look.size);
        h.f(look.outlineWidth);
        h.color(look.color);
        h.color(look.outlineColor);
        h.color(item.color);
        h.f(item.contentHeight);
        h.word((static_cast<uint64_t>(lw) << 32) | static_cast<uint32_t>(lh));
        b.sampled(pictureMatrix(w, item.contentHeight, height), lw, lh);
        out.clipFree = true;
    } else if (item.kind == DrawKind::PARTICLES) {
        const PicturePtr& picture = *item.picture;
        if (!item.simulated || !picture || !picture->surface() || picture->width <= 0) return out;
        holding.push_back(held(picture));
        h.ptr(picture.get());
        h.blend(item.blend);
        h.word(static_cast<uint64_t>(item.space));
        h.affine(item.parentWorld);
        BlendMode mode = blendMode(item.blend);
        if (mode.noop) return out;
        unbounded = mode.unbounded;
        Affine space = item.world;
        if (item.space == ParticleSpace::Free)
            space = rootWorld;
        else if (item.space == ParticleSpace::Relative)
            space = item.parentWorld;
        const double scale = largestScale(space);
        const double aspect = static_cast<double>(picture->height) / picture->width;
        const double aspectDiagonal = std::sqrt(1.0 + aspect * aspect);
        for (size_t i = 0; i < item.particles.count; ++i) {
            const DrawnParticle& p = item.particles[i];
            h.f(p.x), h.f(p.y), h.f(p.size), h.f(p.rotation);
            h.f(p.r), h.f(p.g), h.f(p.b), h.f(p.a);
            if (p.a <= 0.0f || p.size <= 0.0f) continue;
            Vec2 centre = space.apply(Vec2(p.x, p.y));
            // The speck turned any way stays within its half diagonal, and
            // the filter reaches half a picture pixel past that.
            double reach = scale * p.size * (aspectDiagonal + 1.0 / picture->width) / 2;
            b.point(centre.x - reach, height - centre.y - reach);
            b.point(centre.x + reach, height - centre.y + reach);
        }
    } else if (item.kind == DrawKind::SEGMENTS) {
        cairo_matrix_t m = deviceMatrix(w, height);
        const double scale = largestScale(w);
        for (size_t i = 0; i < item.segments.count; ++i) {
            const DrawSegment& s = item.segments.first[i];
            h.f(s.from.x), h.f(s.from.y), h.f(s.to.x), h.f(s.to.y), h.f(s.radius);
            h.f(s.color.r), h.f(s.color.g), h.f(s.color.b), h.f(s.color.a);
            if (!s.shows()) continue;
            const double r = s.radius * scale;
            for (Vec2 p : {s.from, s.to}) {
                double x = p.x, y = p.y;
                cairo_matrix_transform_point(&m, &x, &y);
                b.point(x - r, y - r);
                b.point(x + r, y + r);
            }
        }
    } else if (item.kind == DrawKind::CANVAS) {
        auto* backend = dynamic_cast<const CairoCanvasBackend*>(item.canvas);
        cairo_surface_t* pixels =
            backend ? const_cast<CairoCanvasBackend*>(backend)->surface() : nullptr;
        if (!pixels) return out;
        holding.push_back(heldSurface(pixels));
        h.ptr(pixels);
        out.canvas = backend;
        out.version = backend->version();
        out.canvasMatrix = pictureMatrix(w, item.contentHeight, height);
        out.clipFree = wholePixels(out.canvasMatrix);
        b.sampled(out.canvasMatrix, cairo_image_surface_get_width(pixels),
                  cairo_image_surface_get_height(pixels));
    } else {
        return out;  // a node that paints nothing itself
    }
    out.hash = h.h;
    out.drawn = true;
    out.box = intersect(unbounded ? whole : b.box(width, height), limit);
    out.full = full.x0 <= full.x1 ? intersect(full.box(width, height), limit) : out.box;
    return out;
}

}  // namespace

void FrameDamage::forget() {
    valid_ = false;
}

void FrameDamage::add(const PixelBox& box) {
    if (!box.empty()) boxes_.push_back(box);
}

FrameDamage::Outcome FrameDamage::compare(const DrawList& list, const Affine& rootWorld, int width,
                                          int height) {
    current_.clear();
    holding_.clear();
    std::vector<ItemSummary> summaries;
    summaries.reserve(list.items.size());
    for (const DrawItem& item : list.items) {
        summaries.push_back(summarise(list, item, rootWorld, width, height, holding_));
        const ItemSummary& s = summaries.back();
        if (s.drawn) current_.push_back({s.hash, s.box, s.canvas, s.version});
    }
    itemBoxes_.clear();
    itemFullBoxes_.clear();
    itemClipFree_.clear();
    itemOpaque_.clear();
    for (const ItemSummary& s : summaries) {
        itemBoxes_.push_back(s.drawn ? s.box : PixelBox{});
        itemFullBoxes_.push_back(s.drawn ? s.full : PixelBox{});
        itemClipFree_.push_back(s.clipFree);
        itemOpaque_.push_back(s.drawn ? s.opaque : PixelBox{});
    }

    const bool comparable = valid_ && width == width_ && height == height_;
    valid_ = true;
    width_ = width, height_ = height;
    boxes_.clear();
    if (comparable) {
        // The last items by hash (the first of equal ones found first); kept
        // from frame to frame so that comparing allocates nothing.
        std::vector<std::pair<uint64_t, size_t>>& before = lastByHash_;
        before.clear();
        for (size_t j = 0; j < last_.size(); ++j) before.push_back({last_[j].hash, j});
        std::sort(before.begin(), before.end());
        std::vector<bool>& used = lastUsed_;
        used.assign(last_.size(), false);
        size_t summary = 0;
        long lastMatched = -1;
        for (const Seen& now : current_) {
            while (!summaries[summary].drawn) ++summary;
            const ItemSummary& s = summaries[summary++];
            auto it = std::lower_bound(before.begin(), before.end(),
                                       std::pair<uint64_t, size_t>{now.hash, 0});
            if (it == before.end() || it->first != now.hash || used[it->second]) {
                add(now.box);
                continue;
            }
            const size_t j = it->second;
            used[j] = true;
            const Seen& was = last_[j];
            if (static_cast<long>(j) < lastMatched) {
                // Drawn in another order against the items around it.
                add(now.box);
                add(was.box);
                continue;
            }
            lastMatched = static_cast<long>(j);
            if (now.canvas && now.version != was.version) {
                int x0, y0, x1, y1;
                now.canvas->changedSince(was.version, x0, y0, x1, y1);
                Bounds c;
                const cairo_matrix_t& m = s.canvasMatrix;
                const double xs[2] = {static_cast<double>(x0), static_cast<double>(x1)};
                const double ys[2] = {static_cast<double>(y0), static_cast<double>(y1)};
                for (double x : xs)
                    for (double y : ys) {
                        double dx = x, dy = y;
                        cairo_matrix_transform_point(&m, &dx, &dy);
                        c.point(dx, dy);
                    }
                if (x0 < x1 && y0 < y1) add(intersect(c.box(width, height), now.box));
            }
        }
        for (size_t j = 0; j < last_.size(); ++j)
            if (!used[j]) add(last_[j].box);
    }
    last_.swap(current_);
    held_.swap(holding_);
    holding_.clear();
    if (!comparable) return Outcome::WHOLE;
    if (boxes_.empty()) return Outcome::UNCHANGED;

    // Overlapping boxes become the box around both, until none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes_.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j)
                if (boxes_[i].meets(boxes_[j])) {
                    boxes_[i] = unite(boxes_[i], boxes_[j]);
                    boxes_.erase(boxes_.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
    }
    if (boxes_.size() > kMaxBoxes) {
        PixelBox all;
        for (const PixelBox& b : boxes_) all = unite(all, b);
        boxes_.assign(1, all);
    }
    long area = 0;
    for (const PixelBox& b : boxes_) area += b.area();
    // An item cut by the boxes' outline is drawn through a clip that narrows
    // what cairo composites, and a resampling filter then rounds a level apart
    // from the same item drawn whole; only whole-pixel copies stay the same.
    for (size_t i = 0; i < itemBoxes_.size(); ++i) {
        if (!itemClipFree_[i] && cutByBoxes(i)) return Outcome::WHOLE;
    }
    if (static_cast<double>(area) > kWholeShare * width * height) return Outcome::WHOLE;
    return Outcome::REGIONS;
}

bool FrameDamage::cutByBoxes(size_t item) const {
    if (!touchesBoxes(item)) return false;
    const PixelBox& box = itemFullBoxes_[item];
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const PixelBox& b) {
        return b.x0 <= box.x0 && b.y0 <= box.y0 && box.x1 <= b.x1 && box.y1 <= b.y1;
    });
}

PixelBox FrameDamage::opaqueBox(size_t item) const {
    return item < itemOpaque_.size() ? itemOpaque_[item] : PixelBox{};
}

bool FrameDamage::touchesBoxes(size_t item) const {
    if (item >= itemBoxes_.size()) return true;
    const PixelBox& box = itemBoxes_[item];
    if (box.empty()) return false;
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const PixelBox& b) { return b.meets(box); });
}

}  // namespace engine
