#pragma once
// Drawing a label: its text laid out by the font module, the outline stroked
// under the fill, rendered once into a surface kept for as long as the label's
// text, font, size and colours stay the same.

#include <cairo.h>

#include <cstddef>

#include "engine/core/math.h"

namespace engine {

struct DrawItem;

// A label's item of a draw list, at its world transform and opacity.
void drawLabel(cairo_t* cr, const DrawItem& label, double targetHeight);

// The pixel size of the label's rendering, drawn through pictureMatrix with
// the label's content height (0 x 0 when nothing shows); rendered and kept now
// if it was not yet.
void renderedLabelSize(const DrawItem& label, int& width, int& height);

// How many renderings are kept (for tests), and dropping every one (a fresh
// process has none).
size_t keptLabels();
void clearLabelCache();

}  // namespace engine
