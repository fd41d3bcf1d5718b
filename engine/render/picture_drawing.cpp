/*
 * Paints pictures and other surfaces through a node's transform, and makes the tinted copies this
 * needs. drawPicture sorts out the tint: none needed, a white picture used as a mask, or a
 * multiplied copy from tintedSurface. What remains goes to paintSurface, which tries a kept
 * resampling, then the turned path, then plain cairo. Matrices are built by pictureMatrix and must
 * pass samplesThrough before cairo sees them, because a matrix it cannot invert puts the context
 * in error for good. Tinted copies and whiteness answers live in the engine context, keyed by
 * picture address.
 */
#include "engine/render/picture_drawing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/memory_budgets.h"
#include "engine/render/render_settings.h"
#include "engine/render/resample_cache.h"
#include "engine/render/turned_paint.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// Entries are keyed by the picture's address and checked against a weak
// reference, so a picture freed and another made at the same address is never
// mistaken for it.
struct TintEntry {
    std::weak_ptr<const Picture> picture;
    cairo_surface_t* surface = nullptr;
    size_t bytes = 0;
    // The cache's use counter at the last lookup; the smallest value is evicted first.
    uint64_t lastUse = 0;
};
// The kept answer of isWhitePicture, which spares a scan of all the pixels at each draw.
struct WhiteEntry {
    std::weak_ptr<const Picture> picture;
    bool white = false;
};

// Tint actions sweep through colours, so the cache is bounded (kTintBudget):
// copies of pictures gone go first, then the least recently drawn.
constexpr size_t kMaxTinted = 2048;

// Owns its surfaces. The byte total must equal the sum over the entries, so single entries go
// through erase, which destroys the surface and takes its bytes off. The use counter serves as a
// clock, and releasesSeen holds the picturesReleased() value at the last sweep.
struct TintCache {
    std::unordered_map<uint64_t, TintEntry> entries;
    size_t bytes = 0;
    uint64_t uses = 0;
    uint64_t releasesSeen = 0;
    ~TintCache() {
        for (auto& [key, entry] : entries) cairo_surface_destroy(entry.surface);
    }
    void erase(std::unordered_map<uint64_t, TintEntry>::iterator it) {
        cairo_surface_destroy(it->second.surface);
        bytes -= it->second.bytes;
        entries.erase(it);
    }
    void dropGone() {
        for (auto it = entries.begin(); it != entries.end();) {
            // Taken before erase, which invalidates the iterator of the erased entry.
            auto next = std::next(it);
            if (it->second.picture.expired()) erase(it);
            it = next;
        }
    }
    // Room for `more` bytes and one more entry.
    void makeRoom(size_t more) {
        if (bytes + more <= kTintBudget && entries.size() < kMaxTinted) return;
        dropGone();
        // Stops at an empty cache, so a copy larger than the whole budget still gets in, alone.
        while (!entries.empty() && (bytes + more > kTintBudget || entries.size() >= kMaxTinted)) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            erase(oldest);
        }
    }
};

}  // namespace

struct TintPart {
    TintCache tints;
    std::unordered_map<const Picture*, WhiteEntry> whites;
};
ENGINE_CONTEXT_PART_DEFINE(TintPart)

namespace {

TintCache& tintCache() {
    return context().tints->tints;
}

std::unordered_map<const Picture*, WhiteEntry>& whiteCache() {
    return context().tints->whites;
}

// The tolerance suits matrix entries: an error of 1e-4 across 1000 pixels shifts the far edge by
// 0.1 pixel.
bool nearly(double v, double target) {
    return std::fabs(v - target) < 1e-4;
}

// A fractional offset would resample every pixel for a blur nobody sees.
bool snapIfUnscaled(cairo_matrix_t& m) {
    bool unscaled = nearly(m.xy, 0) && nearly(m.yx, 0) && nearly(m.xx, 1) && nearly(m.yy, 1);
    // True tells paintSurface that picture and device pixels now line up one to one, so it may
    // sample the nearest pixel or copy outright. Naive mode keeps the fraction.
    if (!unscaled || renderSettings().naive) return false;
    m.xx = m.yy = 1;
    m.xy = m.yx = 0;
    m.x0 = std::round(m.x0);
    m.y0 = std::round(m.y0);
    return true;
}

// Whether the pattern matrix p (device -> picture) fits pixman's 16.16 fixed
// point once cairo has moved what it can of its offset into whole device
// pixels, as cairo does before it samples (each entry at most 32767; half of
// that here, for the rounding on the way).
bool fitsFixedPoint(cairo_matrix_t p) {
    constexpr double kMost = 16384;
    // Squaring the determinant lets mirrored pictures pass too. With the area kept and the axes
    // kept or swapped, any offset is accepted.
    const double det = p.xx * p.yy - p.xy * p.yx;
    const bool unityScale =
        std::fabs(det * det - 1.0) < 1e-5 && ((std::fabs(p.xy) < 1e-5 && std::fabs(p.yx) < 1e-5) ||
                                              (std::fabs(p.xx) < 1e-5 && std::fabs(p.yy) < 1e-5));
    if (unityScale) return true;
    if (p.x0 != 0 || p.y0 != 0) {
        double tx = p.x0, ty = p.y0, norm = std::max(std::fabs(tx), std::fabs(ty));
        for (int i = -1; i < 2; i += 2)
            for (int j = -1; j < 2; j += 2) {
                // Solves for the device point that p sends to itself, up to the sign of each
                // coordinate (i and j choose the signs). Moving the origin there leaves an offset
                // about as large as the point, so the nearest one wins. With scale 0.5 and x0 =
                // -20000 the candidates are -40000 and 13333.3; moving by 13333 leaves x0 =
                // -13333.5, which fits.
                const double den = (p.xx + i) * (p.yy + j) - p.xy * p.yx;
                // A determinant this close to zero has no usable solution for this pair of signs.
                if (std::fabs(den) < DBL_EPSILON) continue;
                const double x = (p.y0 * p.xy - p.x0 * (p.yy + j)) / den,
                             y = (p.x0 * p.yx - p.y0 * (p.xx + i)) / den;
                if (std::max(std::fabs(x), std::fabs(y)) < norm) {
                    norm = std::max(std::fabs(x), std::fabs(y));
                    tx = x;
                    ty = y;
                }
            }
        if (!std::isfinite(tx) || !std::isfinite(ty)) return false;
        cairo_matrix_translate(&p, std::floor(tx), std::floor(ty));
    }
    // Written as a negated comparison so that NaN fails as well.
    for (double v : {p.xx, p.xy, p.x0, p.yx, p.yy, p.y0})
        if (!(std::fabs(v) < kMost)) return false;
    return true;
}

}  // namespace

bool samplesThrough(const cairo_matrix_t& m) {
    const double det = m.xx * m.yy - m.xy * m.yx;
    if (!std::isfinite(det) || !std::isfinite(m.x0) || !std::isfinite(m.y0) || det == 0)
        return false;
    // pixman samples through the inverse in 16.16 fixed point and inverts it
    // back: the forward entries must stay far enough below 65536 that the
    // rounded inverse can still be inverted.
    constexpr double kLimit = 16384;
    // The inverse's entries are these divided by the determinant, so the test below bounds both
    // directions. A uniform scale of 0.001 passes (0.001 against 0.0164); 0.00005 fails, as its
    // inverse would need 20000.
    const double biggest = std::max(std::max(std::fabs(m.xx), std::fabs(m.yy)),
                                    std::max(std::fabs(m.xy), std::fabs(m.yx)));
    // cairo carries the offset in 24.8 fixed point.
    constexpr double kFarthest = 1 << 22;
    if (!(biggest < kLimit * std::min(1.0, std::fabs(det))) || !(std::fabs(m.x0) < kFarthest) ||
        !(std::fabs(m.y0) < kFarthest))
        return false;
    // cairo_matrix_invert overwrites its argument, hence the copy.
    cairo_matrix_t p = m;
    return cairo_matrix_invert(&p) == CAIRO_STATUS_SUCCESS && fitsFixedPoint(p);
}

bool coversAPixel(const cairo_matrix_t& m, double width, double height) {
    // Compares area only: 64 x 64 at scale 0.02 covers 1.64 pixels and is drawn, at 0.01 it covers
    // 0.41 and is not.
    return std::fabs(m.xx * m.yy - m.xy * m.yx) * width * height >= 1.0;
}

cairo_matrix_t deviceMatrix(const Affine& w, double targetHeight) {
    cairo_matrix_t m;
    // World y points up and cairo's y down, so the y row is negated and measured from the target's
    // height.
    cairo_matrix_init(&m, w.a, -w.b, w.c, -w.d, w.tx, targetHeight - w.ty);
    return m;
}

// For example, an unscaled node at (10, 20) with content height 50 on a target 600 high gives
// scale 1, 1 and offset (10, 530): the picture's top row lands at 530 and its bottom edge at 580,
// which is 600 - 20.
cairo_matrix_t pictureMatrix(const Affine& w, double contentHeight, double targetHeight) {
    // Picture pixel (u, v) is node point (u, contentHeight - v).
    Affine flipped{w.a,
                   w.b,
                   -w.c,
                   -w.d,
                   static_cast<float>(w.c * contentHeight + w.tx),
                   static_cast<float>(w.d * contentHeight + w.ty)};
    return deviceMatrix(flipped, targetHeight);
}

// Takes the matrix by value because snapping alters it. The context is left with the identity
// matrix on each way out that follows setting one.
void paintSurface(cairo_t* cr, const SurfaceSource& src, cairo_matrix_t m, float opacity,
                  const BlendMode& mode) {
    if (!src.surface || mode.noop || opacity <= 0.0f) return;
    if (!samplesThrough(m) || !coversAPixel(m, src.width, src.height)) return;
    bool unscaled = snapIfUnscaled(m);
    cairo_set_matrix(cr, &m);
    // Erases the whole rectangle; neither the picture's alpha nor the opacity plays a part.
    if (mode.op == CAIRO_OPERATOR_CLEAR) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 0, 0, src.width, src.height);
        cairo_fill(cr);
    } else {
        cairo_operator_t op = mode.op;
        // Over an opaque source at full opacity nothing of the destination survives, so OVER
        // equals a plain copy. This holds only when snapped to whole pixels, where no edge pixel
        // is partly covered.
        bool blit = unscaled && src.opaque && opacity >= 1.0f && op == CAIRO_OPERATOR_OVER;
        if (blit) op = CAIRO_OPERATOR_SOURCE;
        if (!unscaled && !mode.unbounded && src.still &&
            paintResampled(cr, src.surface, src.width, src.height, src.opaque, m, opacity, op)) {
            cairo_identity_matrix(cr);
            return;
        }
        // Turned and not kept, it is sampled afresh: by the faster path where
        // it can (a kept copy of a turned picture is made by the same path).
        if (isTurned(m) && !mode.unbounded &&
            paintTurned(cr, src.surface, m, opacity, op, src.still)) {
            cairo_identity_matrix(cr);
            return;
        }
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, src.surface, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr);
        cairo_pattern_set_filter(pattern, unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        // An unbounded operator also changes pixels where the source is empty, so it is confined
        // to the picture's rectangle. The bounded ones below can paint everywhere, since the
        // pattern is transparent outside the picture.
        if (blit || mode.unbounded) {
            cairo_rectangle(cr, 0, 0, src.width, src.height);
            if (blit) {
                cairo_fill(cr);
            } else {
                // Keeps the clip from outlasting this paint.
                cairo_save(cr);
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, opacity);
                cairo_restore(cr);
            }
        } else if (opacity >= 1.0f) {
            cairo_paint(cr);
        } else {
            cairo_paint_with_alpha(cr, opacity);
        }
    }
    // Replacing the source drops the context's reference to the surface, which callers may destroy
    // next. Later drawing such as paintSegments counts on OVER.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_identity_matrix(cr);
}

// The caller owns the result, which is a surface in error state, not null, when cairo cannot make
// one.
cairo_surface_t* multiplySurface(cairo_surface_t* src, int r, int g, int b) {
    cairo_surface_flush(src);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return out;
    int sstride = cairo_image_surface_get_stride(src),
        dstride = cairo_image_surface_get_stride(out);
    const unsigned char* sdata = cairo_image_surface_get_data(src);
    unsigned char* ddata = cairo_image_surface_get_data(out);
    // Rounds to nearest: 128 by 201 is 100.9 and gives 101. A factor of 255 changes nothing, and
    // no result exceeds c, so colours stay within their alpha as premultiplied pixels require.
    auto mul = [](uint32_t c, int t) { return (c * static_cast<uint32_t>(t) + 127) / 255; };
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(sdata + y * sstride);
        auto* d = reinterpret_cast<uint32_t*>(ddata + y * dstride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = s[x];
            d[x] = (p & 0xff000000u) | (mul((p >> 16) & 0xff, r) << 16) |
                   (mul((p >> 8) & 0xff, g) << 8) | mul(p & 0xff, b);
        }
    }
    // The pixels were written behind cairo's back, so it must be told.
    cairo_surface_mark_dirty(out);
    return out;
}

// With owned false the surface belongs to the cache and may be destroyed by a later call that
// needs room, so it must be used at once and not kept.
cairo_surface_t* tintedSurface(const std::shared_ptr<const Picture>& picture, const Color3B& tint,
                               bool* owned) {
    if (renderSettings().naive) {
        *owned = true;
        return multiplySurface(picture->surface(), tint.r, tint.g, tint.b);
    }
    *owned = false;
    // The tint fills the low 24 bits, (255, 128, 0) giving 0xff8000, and the address sits above
    // them. The address's top bits are shifted out, so two pictures could share a key; the picture
    // check below tells them apart.
    uint64_t key =
        (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(picture.get())) << 24) ^
        (static_cast<uint64_t>(tint.r) << 16 | static_cast<uint64_t>(tint.g) << 8 | tint.b);
    TintCache& cache = tintCache();
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        // An expired reference locks to null and never equals the live picture, so a stale entry
        // is replaced.
        if (it->second.picture.lock() == picture) {
            it->second.lastUse = ++cache.uses;
            return it->second.surface;
        }
        cache.erase(it);
    }
    size_t bytes = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4;
    // Room is made before the insertion, so the new copy cannot be the one evicted.
    cache.makeRoom(bytes);
    cairo_surface_t* s = multiplySurface(picture->surface(), tint.r, tint.g, tint.b);
    cache.entries[key] = {picture, s, bytes, ++cache.uses};
    cache.bytes += bytes;
    return s;
}

void forgetGoneTints() {
    TintCache& cache = tintCache();
    // The sweep visits every entry, so it runs only when the count of released pictures has moved.
    if (cache.releasesSeen == picturesReleased()) return;
    cache.releasesSeen = picturesReleased();
    cache.dropGone();
}

size_t tintedBytes() {
    return tintCache().bytes;
}

void clearTintCache() {
    TintCache& cache = tintCache();
    for (auto& [key, entry] : cache.entries) cairo_surface_destroy(entry.surface);
    cache.entries.clear();
    cache.bytes = 0;
}

bool isWhitePicture(const std::shared_ptr<const Picture>& picture) {
    auto& cache = whiteCache();
    if (auto it = cache.find(picture.get());
        it != cache.end() && it->second.picture.lock() == picture)
        return it->second.white;
    // Starting over costs only fresh scans, as the entries own no surfaces.
    if (cache.size() > 1024) cache.clear();
    cairo_surface_t* s = picture->surface();
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    bool white = data != nullptr;
    for (int y = 0; white && y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // In premultiplied pixels white at alpha a has all channels equal to a: 0x80808080 is
            // half-transparent white, and a fully transparent 0 counts too.
            if (((p >> 16) & 0xff) != a || ((p >> 8) & 0xff) != a || (p & 0xff) != a) {
                white = false;
                break;
            }
        }
    }
    cache[picture.get()] = {picture, white};
    return white;
}

void drawPicture(cairo_t* cr, const std::shared_ptr<const Picture>& picture, const Affine& world,
                 double targetHeight, float opacity, const Color3B& tint, const BlendFunc& blend) {
    if (!picture || !picture->surface() || picture->width <= 0 || picture->height <= 0) return;
    BlendMode mode = blendMode(blend);
    cairo_matrix_t m = pictureMatrix(world, picture->height, targetHeight);
    SurfaceSource src{picture->surface(), picture->width, picture->height, picture->opaque, true};
    // These operators use only the source's alpha or nothing of it, and tinting leaves alpha
    // alone, so the untinted picture gives the same result.
    if (tint == Color3B::WHITE || mode.op == CAIRO_OPERATOR_CLEAR ||
        mode.op == CAIRO_OPERATOR_DEST_OUT || mode.op == CAIRO_OPERATOR_DEST_IN) {
        paintSurface(cr, src, m, opacity, mode);
        return;
    }
    if (!renderSettings().naive && !mode.unbounded && isWhitePicture(picture)) {
        // This path sets the matrix itself, so it repeats the checks paintSurface would make.
        if (!samplesThrough(m) || !coversAPixel(m, picture->width, picture->height) ||
            opacity <= 0.0f)
            return;
        // The tint's colour through the picture's alpha: exact, and no copy.
        snapIfUnscaled(m);
        cairo_set_matrix(cr, &m);
        cairo_set_operator(cr, mode.op);
        // The mask multiplies this alpha: opacity 0.8 through a pixel of alpha 0.5 paints at 0.4.
        cairo_set_source_rgba(cr, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, opacity);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(picture->surface());
        cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_identity_matrix(cr);
        return;
    }
    bool owned = false;
    // The opaque flag stays right for the copy, since multiplySurface keeps each pixel's alpha.
    src.surface = tintedSurface(picture, tint, &owned);
    paintSurface(cr, src, m, opacity, mode);
    if (owned) cairo_surface_destroy(src.surface);
}

}  // namespace engine
