#pragma once
// The title screen's bride: the bride figure model in bridal red, looking out
// over a carved balcony sill, and her closed eyes for blinking. Both pictures
// are the same size and come from the same placement, so the closed eyes, put
// at the bride's position, cover her open ones exactly.

#include <cairo.h>

#include "tools/assetgen/figures/bride.h"

namespace assetgen::title_bride {

bride::Placement placement();
// The design point at the middle of both pictures (the scene's position).
bride::Point centre();

void drawBride(cairo_t* cr);
void drawClosedEyes(cairo_t* cr);

}  // namespace assetgen::title_bride
