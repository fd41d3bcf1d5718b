#pragma once
// The bride's ten items of every kind, drawn with y up around the point they
// are worn at: the same item function draws the makeup portrait's part, the
// dress-up figure's part and the thumbnail, so item n looks alike in all
// three. Sizes are in the bride model's units (her face is about 390 wide).

#include <cairo.h>

#include "tools/assetgen/color.h"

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

// The outfit colours of dress style n.
struct Outfit {
    Color main, border, blouse, dupatta;
    int motif;  // 0 dots, 1 paisleys, 2 flowers, 3 stripes of gold
};
Outfit outfit(int style);

}  // namespace assetgen::bride_items
