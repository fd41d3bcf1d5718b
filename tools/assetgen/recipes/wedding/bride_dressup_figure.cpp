// The dress-up bride's layers: her whole figure, the makeup's face items at
// the figure's size, and every tikka, lehenga, earring, hair style, necklace
// and nose ring, each cut from the bride model at the dress-up's placement.
#include <cctype>
#include <string>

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

bool isNumbered(const std::string& name, const char* prefix) {
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(std::string(prefix).size());
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos) return false;
    for (size_t i = 0; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    const int n = std::stoi(rest.substr(0, dot));
    return n >= 1 && n <= kItems;
}

}  // namespace

ASSETGEN_SCENE(addBrideDressupFigure) {
    const bride::Placement at = makeup_figure::dressupPlacement();
    for (int part = 0; part < kPartCount; ++part) {
        const PartSpec& spec = kParts[part];
        const bride::Point centre{spec.position.x, spec.position.y};
        if (spec.prefix)
            for (int v = 1; v <= kItems; ++v)
                bride_parts::add(registry, spec.prefix + std::to_string(v) + ".png", at, centre,
                                 kKinds[part], v);
        // The plain looks; "Dressp_used_Eyelash_11.png" is the plain lashes.
        for (const char* extra : {spec.start, spec.plain}) {
            if (!extra) continue;
            const std::string name = extra;
            if ((spec.prefix && isNumbered(name, spec.prefix)) || registry.find(name)) continue;
            bride_parts::add(registry, name, at, centre, kKinds[part], 0);
        }
    }
}

}  // namespace assetgen
