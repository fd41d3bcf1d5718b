#pragma once
// The three arcade games, by ChoiseLevel 1..3: the title their menu button and
// difficulty banner show, and the tint both take.

#include "scenes/arcade/arcade_colour.h"

namespace arcade {

struct Game {
    const char* title;
    Rgb tint;
};

inline constexpr Game kGames[3] = {
    {"Zazodo Davudi", {209, 83, 130}},
    {"Dizid Evar", {110, 91, 204}},
    {"Vaviv Urova", {255, 108, 0}},
};

// ChoiseLevel is 1..3 whenever the difficulty screen runs; a value outside
// (a script's `global set`) falls back to the first game rather than read
// past the table.
inline const Game& gameFor(int choiseLevel) {
    return kGames[(choiseLevel >= 1 && choiseLevel <= 3) ? choiseLevel - 1 : 0];
}

// The third game's difficulty codes by button (Easy, Medium, Hard): Medium is
// 3 and Hard 2, which that game's wheels and keys are numbered by.
inline constexpr int kVavivCodes[3] = {1, 3, 2};

}  // namespace arcade
