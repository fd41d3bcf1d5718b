// The dress-up bride's layers: her whole figure, the makeup's face items at
// the figure's size, and every tikka, lehenga, earring, hair style, necklace
// and nose ring, each cut from the bride model at the dress-up's placement.
#include "scenes/wedding/bride_dressup_layout.h"
#include "tools/assetgen/recipes/wedding/bride_parts.h"
#include "tools/assetgen/recipes/wedding/makeup_figure.h"

namespace assetgen {

namespace {

using bride_parts::Kind;
using namespace bride_dressup_layout;

constexpr Kind kKinds[kPartCount] = {
    Kind::eyeWhites, Kind::eyeBalls, Kind::standing, Kind::outfit, Kind::face,
    Kind::eyeShadow, Kind::lashes,   Kind::lips,     Kind::tikka,  Kind::earrings,
    Kind::hair,      Kind::necklace, Kind::noseRing, Kind::blush};

}  // namespace

ASSETGEN_SCENE(addBrideDressupFigure) {
    bride_parts::addAll(registry, kParts, kKinds, kPartCount, makeup_figure::dressupPlacement());
}

}  // namespace assetgen
