#pragma once
// Resampled pictures kept while they stay put: a picture drawn scaled, turned
// or at a fractional position is resampled once into pixels of its drawn size
// and later frames copy those pixels, instead of filtering every pixel anew
// every frame (most scenes squeeze their whole layer, so nearly every picture
// they show is resampled).

#include <cairo.h>

#include <cstddef>

namespace engine {

// Paints `source` (immutable pixels: a picture, a tinted copy, a rendered
// label) onto cr through m (source pixels -> device) with the bilinear filter,
// from a kept resampling when the same source was drawn through the same
// matrix in the frame before. The pixels are the same as painting it directly:
// the kept copy is the direct paint onto a transparent target of the target's
// size, stored at whole-pixel offsets. False when this paint is not one it
// keeps (the caller paints directly): the naive renderer, an operator other
// than OVER or ADD, a target that is not a plain ARGB32 image.
// `opaque`: every source pixel is opaque, so most of the resampling is too.
bool paintResampled(cairo_t* cr, cairo_surface_t* source, int width, int height, bool opaque,
                    const cairo_matrix_t& m, float opacity, cairo_operator_t op);

// An ARGB32 image surface with no device offset or scale: one whose pixels a
// paint may write itself.
bool isPlainImage(cairo_surface_t* s);

// Starts a frame: copies unused through a whole frame are let go.
void beginResampleFrame();

// While one engaged guard lives, a picture seen for the first time is
// resampled and kept at once too. A resampling is made on a target of its own,
// so what it gives does not depend on the clip of the frame it lands in: a
// frame drawn again only in part then matches the same frame drawn whole,
// pixel for pixel. Its end puts back what it found, so guards nest and a
// throw cannot leave the switch on. Not engaged (`on` false) it costs a test.
class KeepEveryResampling {
  public:
    explicit KeepEveryResampling(bool on = true) : engaged_(on) {
        if (engaged_) engage();
    }
    ~KeepEveryResampling() {
        if (engaged_) disengage();
    }
    KeepEveryResampling(const KeepEveryResampling&) = delete;
    KeepEveryResampling& operator=(const KeepEveryResampling&) = delete;

  private:
    void engage();
    void disengage();
    bool engaged_;
    bool before_ = false;
};

// How many resamplings are kept now (for tests), and their bytes.
size_t keptResamplings();
size_t resampledBytes();

// Lets every kept copy go.
void clearResampleCache();

}  // namespace engine
