#include "engine/render/canvas_backend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/node_painting.h"
#include "engine/render/render_settings.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// std::lround of a value within a stamp's reach, without the library call a
// stamp made it pay: halves go away from zero, and the difference from the
// truncated value is exact.
int nearest(double v) {
    const int whole = static_cast<int>(v);
    const double rest = v - whole;
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

}  // namespace

CairoCanvasBackend::CairoCanvasBackend(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface, not null. It is released and both pointers stay
    // null, which the other methods test for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        log("Canvas: no pixels for " + std::to_string(width) + "x" + std::to_string(height) + ": " +
            cairo_status_to_string(cairo_surface_status(surface_)));
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    cr_ = cairo_create(surface_);
}

CairoCanvasBackend::~CairoCanvasBackend() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

void CairoCanvasBackend::begin() {}

void CairoCanvasBackend::end() {
    flush();
}

void CairoCanvasBackend::flush() {
    // The stamps since the last flush are one change: a stroke puts down
    // hundreds, and readers look only after a flush.
    if (stampsX0_ < stampsX1_) {
        changed(stampsX0_, stampsY0_, stampsX1_, stampsY1_);
        // An inside-out box, so that the first stamp's min and max set all four sides.
        stampsX0_ = stampsY0_ = INT_MAX;
        stampsX1_ = stampsY1_ = INT_MIN;
    }
    if (surface_ && !stamps_.empty()) stamps_.apply(surface_);
}

cairo_surface_t* CairoCanvasBackend::surface() {
    flush();
    return surface_;
}

void CairoCanvasBackend::changed(int x0, int y0, int x1, int y1) {
    ++version_;
    // Each change overwrites the one 64 versions older: version 65 goes into slot 1, where version
    // 1 was.
    changes_[version_ % kChangesKept] = {version_, x0, y0, x1, y1};
}

void CairoCanvasBackend::changedSince(uint64_t since, int& x0, int& y0, int& x1, int& y1) const {
    x0 = y0 = 0;
    x1 = y1 = 0;
    if (since >= version_) return;
    // At version 100, a reader that saw 37 gets the union of changes 38 to 100; one that saw 36
    // gets the whole canvas.
    if (version_ - since >= kChangesKept) {
        x1 = width_, y1 = height_;
        return;
    }
    x0 = width_, y0 = height_;
    for (uint64_t v = since + 1; v <= version_; ++v) {
        const Change& c = changes_[v % kChangesKept];
        x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0);
        x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
    }
}

void CairoCanvasBackend::clear(float r, float g, float b, float a) {
    if (!cr_) return;
    changed(0, 0, width_, height_);
    // Stamps before the clear are wiped by it anyway.
    flush();
    // SOURCE replaces the pixels, alpha included, where OVER with a transparent colour would
    // change nothing. The context keeps its operator between calls, so OVER is put back
    // afterwards.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, r, g, b, a);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

bool CairoCanvasBackend::stamp(const DrawList& drawn) {
    if (renderSettings().naive) return false;
    // A lone sprite: the list is its item alone.
    if (!drawn.rootAlone || drawn.items.size() != 1) return false;
    const DrawItem& sprite = drawn.items.front();
    if (sprite.kind != DrawKind::SPRITE || !*sprite.picture) return false;
    const Affine& w = sprite.world;
    const BlendFunc& blend = sprite.blend;
    bool erase = blend == BlendFunc::ERASE, clear = blend == BlendFunc::CLEAR;
    if ((!erase && !clear) || std::fabs(w.b) > 1e-6f || std::fabs(w.c) > 1e-6f) return false;
    const PicturePtr& picture = *sprite.picture;
    double pw = picture->width * static_cast<double>(w.a),
           ph = picture->height * static_cast<double>(w.d);
    // The picture's corners on the canvas, y down.
    double left = std::min(static_cast<double>(w.tx), w.tx + pw);
    double top = height_ - std::max(static_cast<double>(w.ty), w.ty + ph);
    // A brush far larger than the canvas, far off it or not a number at all
    // is no stroke's stamp: it is painted the ordinary way, which skips what
    // cannot be drawn.
    const double reach = 4.0 * std::max(width_, height_) + 64;
    if (!(std::fabs(pw) <= reach && std::fabs(ph) <= reach && std::fabs(left) <= reach &&
          std::fabs(top) <= reach))
        return false;
    int x = nearest(left), y = nearest(top);
    stampsX0_ = std::min(stampsX0_, x), stampsY0_ = std::min(stampsY0_, y);
    stampsX1_ = std::max(stampsX1_, x + static_cast<int>(std::ceil(std::fabs(pw))) + 1);
    stampsY1_ = std::max(stampsY1_, y + static_cast<int>(std::ceil(std::fabs(ph))) + 1);
    // A stroke stamps the same brush again and again: the last one is kept
    // with what it was made from, so that a stamp costs no brush lookup and
    // no count of the brush's owners.
    if (clear) {
        const int bw = nearest(std::fabs(pw)), bh = nearest(std::fabs(ph));
        if (!last_.clearing || last_.width != bw || last_.height != bh || !last_.brush) {
            last_ = {};
            last_.clearing = true;
            last_.width = bw, last_.height = bh;
            last_.brush = clearingBrush(bw, bh);
        }
    } else {
        // The sprite's own opacity, which is all the list gives it.
        const auto opacity = static_cast<uint8_t>(sprite.opacity * 255.0f + 0.5f);
        // The same picture: the same object with the same owners (the
        // picture can be gone and another made at its address).
        const bool same = !last_.clearing && last_.picture == picture.get() &&
                          !last_.owner.owner_before(picture) &&
                          !picture.owner_before(last_.owner) && last_.sx == w.a &&
                          last_.sy == w.d && last_.opacity == opacity && last_.brush;
        if (!same) {
            last_ = {};
            last_.picture = picture.get();
            last_.owner = picture;
            last_.sx = w.a, last_.sy = w.d, last_.opacity = opacity;
            last_.brush = erasingBrush(picture, w.a, w.d, opacity);
        }
    }
    stamps_.add(last_.brush, x, y);
    return true;
}

void CairoCanvasBackend::draw(const DrawList& drawn) {
    if (!cr_) return;
    if (stamp(drawn)) return;
    flush();
    changed(0, 0, width_, height_);
    if (!paintDrawList(drawn, {cr_, static_cast<double>(height_), surface_, {}}))
        recover(drawn.root, cairo_status(cr_));
}

void CairoCanvasBackend::recover(const DrawName& drawn, cairo_status_t status) {
    const std::string what = drawn.text();
    if (reported_.size() < 64 && reported_.insert(what).second)
        log("Canvas: cairo could not draw " + what +
            " into the canvas: " + cairo_status_to_string(status));
    cairo_destroy(cr_);
    cr_ = nullptr;
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The pixels of a surface in error are still there to copy.
        cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        if (cairo_surface_status(fresh) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(fresh);
            return;
        }
        const unsigned char* from = cairo_image_surface_get_data(surface_);
        unsigned char* into = cairo_image_surface_get_data(fresh);
        const int fromStride = cairo_image_surface_get_stride(surface_),
                  intoStride = cairo_image_surface_get_stride(fresh);
        if (from)
            for (int y = 0; y < height_; ++y)
                std::memcpy(into + static_cast<size_t>(y) * intoStride,
                            from + static_cast<size_t>(y) * fromStride,
                            static_cast<size_t>(width_) * 4);
        cairo_surface_mark_dirty(fresh);
        cairo_surface_destroy(surface_);
        surface_ = fresh;
    }
    cr_ = cairo_create(surface_);
}

cairo_surface_t* canvasSurface(CanvasBackend* backend) {
    auto* cairo = dynamic_cast<CairoCanvasBackend*>(backend);
    return cairo ? cairo->surface() : nullptr;
}

}  // namespace engine
