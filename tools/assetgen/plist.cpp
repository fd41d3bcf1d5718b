/*
 * Writes a particle description as an XML property list. The values are first collected in a
 * sorted map whose variant type decides the XML tag, then printed in one loop, so the same look
 * gives the same text each time. The position of the source is fixed at zero, and only gravity
 * mode is offered.
 */
#include "tools/assetgen/plist.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <variant>

namespace assetgen {

namespace {

// Works one character at a time, so the ampersand of an entity it has just added is not escaped
// again.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Six significant digits without trailing zeros: 0.50 becomes 0.5, and 1234567 becomes
// 1.23457e+06.
std::string formatReal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

std::string particlePlist(const ParticleLook& p) {
    if (p.texture.empty()) throw std::runtime_error("a particle needs a texture file name");
    // The lifespan is a divisor below, so zero must be refused before the rate is worked out.
    if (p.maxParticles <= 0 || p.lifespan <= 0)
        throw std::runtime_error("a particle needs maxParticles and a lifespan above 0");
    using Value = std::variant<int, double, std::string>;
    // Sorted keys, as property-list writers produce them.
    std::map<std::string, Value> keys;
    // Spreads one colour over four keys, such as startColorRed to startColorAlpha.
    auto color = [&](const std::string& prefix, Color c) {
        keys[prefix + "Red"] = c.r;
        keys[prefix + "Green"] = c.g;
        keys[prefix + "Blue"] = c.b;
        keys[prefix + "Alpha"] = c.a;
    };
    keys["configName"] = std::string("mandap");
    // The type of the literal matters: 0 is printed as an integer and 0.0 as a real.
    keys["emitterType"] = 0;  // gravity
    keys["maxParticles"] = p.maxParticles;
    keys["duration"] = p.duration;
    // The derived rate replaces particles as fast as they die, which keeps about maxParticles
    // alive: 60 particles living 1.5 seconds need 40 a second.
    keys["emissionRate"] = p.emissionRate > 0 ? p.emissionRate : p.maxParticles / p.lifespan;
    keys["particleLifespan"] = p.lifespan;
    keys["particleLifespanVariance"] = p.lifespanVariance;
    keys["angle"] = p.angle;
    keys["angleVariance"] = p.angleVariance;
    keys["speed"] = p.speed;
    keys["speedVariance"] = p.speedVariance;
    keys["gravityx"] = p.gravityX;
    keys["gravityy"] = p.gravityY;
    keys["radialAcceleration"] = p.radialAccel;
    // The variance keys say Accel where the base keys say Acceleration. Readers find keys by exact
    // name, so the two spellings must stay as they are.
    keys["radialAccelVariance"] = p.radialAccelVariance;
    keys["tangentialAcceleration"] = p.tangentialAccel;
    keys["tangentialAccelVariance"] = p.tangentialAccelVariance;
    keys["startParticleSize"] = p.startSize;
    keys["startParticleSizeVariance"] = p.startSizeVariance;
    keys["finishParticleSize"] = p.finishSize;
    keys["finishParticleSizeVariance"] = p.finishSizeVariance;
    keys["rotationStart"] = p.rotationStart;
    keys["rotationStartVariance"] = p.rotationStartVariance;
    keys["rotationEnd"] = p.rotationEnd;
    keys["rotationEndVariance"] = p.rotationEndVariance;
    keys["sourcePositionx"] = 0.0;
    keys["sourcePositiony"] = 0.0;
    keys["sourcePositionVariancex"] = p.sourceVarianceX;
    keys["sourcePositionVariancey"] = p.sourceVarianceY;
    color("startColor", p.startColor);
    color("startColorVariance", p.startColorVariance);
    color("finishColor", p.finishColor);
    color("finishColorVariance", p.finishColorVariance);
    keys["blendFuncSource"] = p.blendSource;
    keys["blendFuncDestination"] = p.blendDestination;
    keys["textureFileName"] = p.texture;
    // The radial mode's keys, unused in gravity mode but expected present.
    for (const char* k : {"maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
                          "rotatePerSecond", "rotatePerSecondVariance"})
        keys[k] = 0.0;

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) {
        out += "\t<key>" + key + "</key>\n";
        if (const int* i = std::get_if<int>(&value))
            out += "\t<integer>" + std::to_string(*i) + "</integer>\n";
        else if (const double* d = std::get_if<double>(&value))
            out += "\t<real>" + formatReal(*d) + "</real>\n";
        else
            out += "\t<string>" + escapeXml(std::get<std::string>(value)) + "</string>\n";
    }
    out += "</dict>\n</plist>\n";
    return out;
}

// The look is checked when the recipe is made, so a bad one is reported then and not at
// registration.
void addParticle(Registry& registry, std::string name, ParticleLook look) {
    registry.add(std::move(name), [look = std::move(look)] { return particlePlist(look); });
}

}  // namespace assetgen
