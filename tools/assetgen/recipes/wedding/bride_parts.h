#pragma once
// Every layer laid over the bride in the makeup and the dress-up, drawn from
// the bride model in its own space: the makeup portrait and the dress-up
// figure cut the same parts at their own placement, so item n of a kind is
// the same thing in both scenes and lands on the feature it belongs to.

#include <cairo.h>

#include <string>

#include "scenes/wedding/figure_part.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/registry.h"

namespace assetgen::bride_parts {

enum class Kind {
    bust,      // neck, shoulders and blouse (the makeup portrait)
    standing,  // neck, arms, hands, waist (the dress-up figure)
    outfit,    // blouse, skirt and dupatta; value 0 the plain one
    eyeWhites,
    eyeBalls,  // value 0 the model's own eyes
    face,      // ears and face, the eyes cut out
    eyeShadow,
    lashes,  // value 0 the model's own
    blush,
    earrings,
    hair,  // value 0 the plain loose hair
    noseRing,
    lips,   // value 0 natural
    bindi,  // value 0 a small plain dot
    tikka,
    necklace,
};

// The picture of part `kind` in look `value` (1..10 an item, 0 the plain
// look), cut from the model seen through `placement`, centred on design
// point `centre`, and registered as `name`.
void add(Registry& registry, const std::string& name, const bride::Placement& placement,
         bride::Point centre, Kind kind, int value);

// Every picture a scene's part table names, part p drawn as kinds[p] and
// centred where the scene puts it: items 1..10 under the part's prefix, then
// its start and plain looks where those are not items (its plain look).
void addAll(Registry& registry, const FigurePart* parts, const Kind* kinds, int count,
            const bride::Placement& placement);

// Her whole head in model space, wearing hair style `hairValue` (0 plain):
// what the hair thumbnails show.
void drawHead(cairo_t* cr, int hairValue);

// Where the part is drawn, in model space (a generous box).
bride::Box box(Kind kind);

}  // namespace assetgen::bride_parts
