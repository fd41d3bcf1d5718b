#pragma once
// The little pictures on the makeup and dress-up thumbnails: each category's
// icon and each item as a child would pick it out (an eye in its colour, the
// lips in theirs, a jewel close up), drawn with y up around the origin,
// about 120 points across.

#include <cairo.h>

#include "tools/assetgen/color.h"

namespace assetgen::makeup_icons {

// Makeup categories 0..9: hair, bindi, eyes, lashes, blush, eye shadow, lips,
// nose ring, earrings, necklace.
void categoryIcon(cairo_t* cr, int category);
void itemIcon(cairo_t* cr, int category, int item);

// Pieces the dress-up thumbnails reuse.
void eye(cairo_t* cr, double x, double y, double w, Color iris, int lashStyle, Color shadow,
         bool withShadow);
void lipsIcon(cairo_t* cr, double x, double y, double w, Color c);
// A small head of the bride wearing hair style `style` (-1: plain), width w.
void hairHead(cairo_t* cr, double x, double y, double w, int style);
// A lehenga on a hanger, for the dress-up's dress thumbnails.
void outfitIcon(cairo_t* cr, int style, double scale);

}  // namespace assetgen::makeup_icons
