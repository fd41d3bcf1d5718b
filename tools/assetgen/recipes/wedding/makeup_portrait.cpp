// The makeup portrait's layers: the bride's bust, face and eyes, and every
// hair style, bindi, eye colour, lash, blush, eye shadow, lipstick, nose
// ring, earring and necklace, each cut from the bride model at the portrait's
// placement and centred where the scene puts that part.
#include <cctype>
#include <string>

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

// The number a picture name ends in, or -1 for a name without one.
int trailingNumber(const std::string& name) {
    const size_t dot = name.rfind('.');
    size_t start = dot;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return start == dot ? -1 : std::stoi(name.substr(start, dot - start));
}

}  // namespace

ASSETGEN_SCENE(addMakeupPortrait) {
    const bride::Placement at = makeup_figure::placement();
    for (int part = 0; part < kPartCount; ++part) {
        const PartSpec& spec = kParts[part];
        const bride::Point centre{spec.position.x, spec.position.y};
        // Picture 11 of a kind (and the plain eyes) is its plain look.
        auto valueOf = [](const std::string& name) {
            const int n = trailingNumber(name);
            return n < 1 || n > kItems ? 0 : n;
        };
        if (!spec.prefix) {
            bride_parts::add(registry, spec.start, at, centre, kKinds[part], 0);
            continue;
        }
        for (int v = 1; v <= kItems; ++v)
            bride_parts::add(registry, spec.prefix + std::to_string(v) + ".png", at, centre,
                             kKinds[part], v);
        for (const char* extra : {spec.start, spec.plain}) {
            if (!extra) continue;
            const std::string name = extra;
            if (name.rfind(spec.prefix, 0) == 0 && valueOf(name) != 0) continue;  // made above
            if (registry.find(name)) continue;
            bride_parts::add(registry, name, at, centre, kKinds[part], 0);
        }
    }
}

}  // namespace assetgen
