// The makeup portrait's layers: the bride's bust, face and eyes, and every
// hair style, bindi, eye colour, lash, blush, eye shadow, lipstick, nose
// ring, earring and necklace, each cut from the bride model at the portrait's
// placement and centred where the scene puts that part.
#include "scenes/wedding/makeup_layout.h"
#include "tools/assetgen/recipes/wedding/bride_parts.h"
#include "tools/assetgen/recipes/wedding/makeup_figure.h"

namespace assetgen {

namespace {

using bride_parts::Kind;
using namespace makeup_layout;

constexpr Kind kKinds[kPartCount] = {
    Kind::bust,   Kind::eyeWhites, Kind::eyeBalls, Kind::face, Kind::eyeShadow,
    Kind::lashes, Kind::blush,     Kind::earrings, Kind::hair, Kind::noseRing,
    Kind::lips,   Kind::bindi,     Kind::necklace};

}  // namespace

ASSETGEN_SCENE(addMakeupPortrait) {
    bride_parts::addAll(registry, kParts, kKinds, kPartCount, makeup_figure::placement());
}

}  // namespace assetgen
