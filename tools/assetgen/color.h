#pragma once
// The game's palette: a handful of warm wedding colours that every picture draws from.

#include <cstdint>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white / black by t in 0..1; alpha is kept.
    constexpr Color lighter(double t) const {
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    constexpr Color darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
};

constexpr Color hex(uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

constexpr Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace palette {
inline constexpr Color marigold = hex(0xFFB412);
inline constexpr Color saffron = hex(0xFF7A1A);
inline constexpr Color rani = hex(0xE8327F);  // rani pink
inline constexpr Color magenta = hex(0xB5177A);
inline constexpr Color turquoise = hex(0x19B9B0);
inline constexpr Color peacock = hex(0x1579A6);
inline constexpr Color gold = hex(0xF4C542);
inline constexpr Color deepGold = hex(0xD8951C);
inline constexpr Color maroon = hex(0x8A1C3E);
inline constexpr Color cream = hex(0xFFF4DE);
inline constexpr Color leaf = hex(0x4CA83C);
inline constexpr Color violet = hex(0x7B4FC9);
inline constexpr Color white = hex(0xFFFFFF);
inline constexpr Color ink = hex(0x5C1733);  // the darkest outline, a deep maroon
inline constexpr Color skyTop = hex(0xFFD9C2);
inline constexpr Color skyBottom = hex(0xFFF3DC);
}  // namespace palette

// The outline that goes with a fill: the same hue, darker, never black.
constexpr Color outlineFor(Color fill) {
    return mix(fill.darker(0.45), palette::ink, 0.25);
}

}  // namespace assetgen
