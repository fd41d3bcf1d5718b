#pragma once
// The bride's whole standing figure below the head, in the bride model's
// space (y up, the same units as bride.h, her feet far below the spa
// picture): the skin of her neck, shoulders, arms and waist, and a lehenga
// outfit (blouse, flared skirt, dupatta) over it. The dress-up lays its
// layers from these.

#include <cairo.h>

#include "tools/assetgen/color.h"
#include "tools/assetgen/figures/bride.h"

namespace assetgen::bride {

// The figure's proportions, model units.
namespace standing {
inline constexpr double kShoulderY = 286, kShoulderHalfW = 150;
inline constexpr double kWaistY = 40, kWaistHalfW = 96;
inline constexpr double kHemY = -1318, kHemHalfW = 520;
inline constexpr Point kLeftHand{196, -210}, kRightHand{562, -210};
}  // namespace standing

// Everything the figure spans below the head, hands and hem included.
Box standingBounds();

struct Outfit {
    Color skirt, border, blouse, dupatta;
    int motif;  // 0 dots, 1 paisleys, 2 flowers, 3 gold stripes
};

// Neck, shoulders, arms, hands and the waist between blouse and skirt.
void drawStandingSkin(cairo_t* cr, const Look& look);
// Blouse, skirt and dupatta.
void drawOutfit(cairo_t* cr, const Outfit& outfit);

}  // namespace assetgen::bride
