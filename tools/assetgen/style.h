#pragma once
// The look every picture shares: one flat, friendly wedding palette, rounded
// shapes with soft outlines, gentle gradients, soft drop shadows, sparkles and
// the festive ornaments (marigolds, garlands, paisleys, mandalas).

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "tools/assetgen/color.h"
#include "tools/assetgen/text.h"

namespace assetgen {

void setColor(cairo_t* cr, Color c);

// Path builders (they only add to the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation = 0);
// A four-pointed twinkle with concave sides.
void twinklePath(cairo_t* cr, double cx, double cy, double r);
// A whole circle, or an ellipse of radii rx and ry, begun as a sub-path of its
// own so that it joins nothing drawn before it.
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// The same about any point with x and y (each figure has its own point type).
template <class Point>
void circle(cairo_t* cr, const Point& c, double r) {
    circle(cr, c.x, c.y, r);
}
template <class Point>
void ellipse(cairo_t* cr, const Point& c, double rx, double ry) {
    ellipse(cr, c.x, c.y, rx, ry);
}

// Fill the current path, keeping it.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Color from, Color to);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// Fill and stroke with the soft outline, consuming the path.
void fillOutlined(cairo_t* cr, Color fill, double outlineWidth);
void fillOutlined(cairo_t* cr, Color fill, Color outline, double outlineWidth);

// A blurred shadow of the shape that `shape` builds as a path (in the current
// user space), offset by (dx, dy) pixels, drawn before the shape itself.
using PathFn = std::function<void(cairo_t*)>;
void dropShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur,
                Color color = palette::ink.withAlpha(0.35));

// A glossy highlight across the top part of the shape, clipped to it.
void glossHighlight(cairo_t* cr, const PathFn& shape, double x, double y, double w, double h);

// Ornaments.
void sparkle(cairo_t* cr, double cx, double cy, double r, Color color = palette::white);
void marigold(cairo_t* cr, double cx, double cy, double r, Color base = palette::marigold);
void leafShape(cairo_t* cr, double x, double y, double length, double angle,
               Color color = palette::leaf);
// A swag of marigolds hanging between two points, sagging by `sag` pixels.
void garlandSwag(cairo_t* cr, double x0, double y0, double x1, double y1, double sag,
                 double flowerR, int seed);
// A vertical string of marigolds ending in a little golden bell.
void garlandStrand(cairo_t* cr, double x, double y0, double y1, double flowerR, int seed);
void paisley(cairo_t* cr, double cx, double cy, double size, double angle, Color fill,
             Color accent);
void mandala(cairo_t* cr, double cx, double cy, double r, int petals, Color outer, Color inner,
             Color accent);

// Small deterministic random numbers for ornament jitter.
class Jitter {
  public:
    explicit Jitter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint32_t state_;
};

}  // namespace assetgen
