#pragma once
// A colour of an arcade game's table as the bytes the scene tints with and the
// wheel pictures paint their sectors with; plain, so the generator can use it.
// Also the arcade colour table: every colour the three wheel games play with,
// numbered, each with the symbol that a player who cannot tell the colours
// apart reads instead ("ColourShape_N.png", N its number here).

namespace arcade {

struct Rgb {
    int r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

enum class Symbol { Heart, Circle, Star, Triangle, Drop, Square, Moon, Diamond, Cross, Flower };

// One colour as a player names it, and the exact shades of it the games'
// tables use: the same colour carries the same symbol in every game and on
// every difficulty.
struct TableColour {
    const char* name;
    Symbol symbol;
    Rgb shades[3];
    int shadeCount;
};

// "ColourShape_N.png" is a square of this side, the symbol filling most of it.
inline constexpr int kColourShapeSize = 56;

// Numbered from 1; entry 0 is none.
inline constexpr int kTableColours = 10;
inline constexpr TableColour kColourTable[kTableColours + 1] = {
    {"none", Symbol::Circle, {}, 0},
    {"red", Symbol::Heart, {{255, 0, 42}, {255, 34, 86}}, 2},
    {"orange", Symbol::Circle, {{238, 124, 23}, {242, 88, 59}}, 2},
    {"yellow", Symbol::Star, {{246, 223, 14}, {255, 252, 0}}, 2},
    {"green", Symbol::Triangle, {{14, 246, 53}, {0, 255, 90}, {0, 220, 32}}, 3},
    {"cyan", Symbol::Drop, {{53, 226, 242}, {0, 255, 252}}, 2},
    {"blue", Symbol::Square, {{0, 78, 255}}, 1},
    {"indigo", Symbol::Moon, {{42, 0, 151}}, 1},
    {"purple", Symbol::Diamond, {{140, 19, 251}}, 1},
    {"magenta", Symbol::Cross, {{255, 0, 240}, {201, 16, 145}}, 2},
    {"pink", Symbol::Flower, {{255, 0, 128}}, 1},
};

// The table number of a game's colour; 0 for one the table does not hold.
constexpr int colourNumber(const Rgb& c) {
    for (int n = 1; n <= kTableColours; ++n)
        for (int s = 0; s < kColourTable[n].shadeCount; ++s)
            if (kColourTable[n].shades[s] == c) return n;
    return 0;
}

}  // namespace arcade
