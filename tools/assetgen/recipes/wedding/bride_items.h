#pragma once
// The bride's ten items of every kind, drawn with y up around the point they
// are worn at: the same item function draws the makeup portrait's part, the
// dress-up figure's part and the thumbnail, so item n looks alike in all
// three. Sizes are in the bride model's units (her face is about 390 wide).

#include <cairo.h>

#include "tools/assetgen/color.h"
#include "tools/assetgen/figures/bride_standing.h"

namespace assetgen::bride_items {

struct P {
    double x = 0, y = 0;
};

inline constexpr int kStyles = 10;  // item n of a kind is style n - 1

// Colours of the face items, by style.
Color irisColor(int style);
Color lipColor(int style);
Color blushColor(int style);
Color shadowColor(int style);

// Lash style n: how many lashes flick out, how long, and the liner.
struct Lashes {
    int flicks;
    double length;  // 1 natural
    bool wing;      // a winged liner at the outer corner
    Color liner;
};
Lashes lashes(int style);

// Jewellery, hanging from or sitting on the given points.
void earring(cairo_t* cr, int style, P lobe);
void noseRing(cairo_t* cr, int style, P nostril, P chainEnd);
void bindi(cairo_t* cr, int style, P at);
// A maang tikka: a chain along the parting down to a pendant on the forehead.
void tikka(cairo_t* cr, int style, P parting, P forehead);
// Around the base of the neck, hanging over the chest; halfW is the neck's half width.
void necklace(cairo_t* cr, int style, P neck, double halfW);

// What a hair style adds to the plain hair: flowers, pins, ribbons.
enum class Back { loose, braid, bun };
Back hairBack(int style);
void hairAccessory(cairo_t* cr, int style, P crown, P bun, P braidEnd, P temple);
// Where the accessories go on the bride model's head (model units): the top
// of her hair, the bun, the end of the braid over her left shoulder, the
// temple on the right of the picture.
inline constexpr P kCrown{379, 822}, kBun{379, 800}, kBraidEnd{152, 250}, kTemple{560, 690};
inline constexpr P kHeadCentre{379, 540};
inline constexpr double kHeadWidth = 386;

// The lehenga of dress style n.
bride::Outfit outfit(int style);
// The plain outfit she wears before a dress is chosen.
bride::Outfit plainOutfit();

}  // namespace assetgen::bride_items
