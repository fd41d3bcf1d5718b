#pragma once
// Drawing a premultiplied picture with a node's world transform, opacity, tint
// and blend: the one place that decides between a whole-pixel blit, a mask with
// a source colour (white pictures), a cached tinted copy and a resampled paint.

#include <cairo.h>

#include <memory>

#include "engine/core/math.h"
#include "engine/nodes/blend_func.h"
#include "engine/render/blend_mode.h"

namespace engine {

struct Picture;

// World (design points, y up) to the device of a target `targetHeight` pixels
// tall (y down).
cairo_matrix_t deviceMatrix(const Affine& world, double targetHeight);
// The same, for a picture whose top row sits at the top of a node `contentHeight`
// points tall.
cairo_matrix_t pictureMatrix(const Affine& world, double contentHeight, double targetHeight);

// Whether cairo can sample a picture through m (picture pixels -> device):
// finite, invertible, and with an inverse that pixman's 16.16 fixed point
// holds once cairo has moved its offset into whole pixels, as cairo does.
// Nothing squeezed below 1/16384 or blown up past 16384 times along any line
// passes (blown up that far, one picture pixel would cover the whole frame),
// nor does a picture whose origin lies past 2^22 pixels. cairo asked to paint
// through a matrix that fails this puts the target into an error state for
// good: a node flattened nearly to nothing as a flip passes through a scale
// of 0 did that.
bool samplesThrough(const cairo_matrix_t& m);
// Whether m maps a width x height box to at least a pixel's area: less is
// not drawn (it is invisible anyway).
bool coversAPixel(const cairo_matrix_t& m, double width, double height);

struct SurfaceSource {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel has alpha 255
    // The pixels never change (a picture, a tinted copy, a rendered label), so
    // a resampling of them may be kept while they stay put.
    bool still = false;
};

// Paints `src` through matrix m (picture pixels -> device). Leaves cr with an
// identity matrix and the OVER operator. Nothing is drawn through a matrix
// that fails samplesThrough or coversAPixel.
void paintSurface(cairo_t* cr, const SurfaceSource& src, cairo_matrix_t m, float opacity,
                  const BlendMode& mode);

// A picture tinted by `tint` (white keeps it as it is).
void drawPicture(cairo_t* cr, const std::shared_ptr<const Picture>& picture, const Affine& world,
                 double targetHeight, float opacity, const Color3B& tint, const BlendFunc& blend);

// The picture multiplied by a colour, premultiplied; cached by picture and
// colour unless the renderer runs naive. The caller must not destroy it
// (borrowed) unless `owned` comes back true.
cairo_surface_t* tintedSurface(const std::shared_ptr<const Picture>& picture, const Color3B& tint,
                               bool* owned);

// A new surface: src with every channel multiplied by the colour (0..255).
cairo_surface_t* multiplySurface(cairo_surface_t* src, int r, int g, int b);

// True when every pixel is white at some alpha, so a source colour through
// the picture as a mask tints it exactly.
bool isWhitePicture(const std::shared_ptr<const Picture>& picture);

// Lets the tinted copies of pictures gone since the last call go (once a
// frame; it looks only when a picture was let go).
void forgetGoneTints();
// Bytes of tinted copies kept now, and letting every one go (tests, a reset).
size_t tintedBytes();
void clearTintCache();

}  // namespace engine
