#pragma once
// The bride as one figure model: a cartoon girl (large head, big eyes, one warm
// skin tone, soft outlines) in model space, with an anchor for every feature,
// so the spa, title, makeup and dress-up pictures are all cut from the same
// girl and land on her features wherever a scene places her.
//
// Model space is a 768 x 1024 portrait, y up, the girl as the spa shows her on
// screen. A Placement maps it into a scene's design space; a layer picture is
// the feature drawn through that placement and cut to the picture's bounds.

#include <cairo.h>

#include <functional>

#include "tools/assetgen/color.h"
#include "tools/assetgen/picture.h"

namespace assetgen::bride {

struct Point {
    double x = 0, y = 0;
};

// An axis-aligned box, y up.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

enum class Feature {
    head,     // the face outline, chin to the top of the forehead
    leftEye,  // the eye on the left of the screen
    rightEye,
    leftBrow,
    rightBrow,
    nose,
    mouth,
    leftCheek,
    rightCheek,
    leftEar,  // the lobe, where an earring hangs
    rightEar,
    forehead,  // where a bindi sits
    parting,   // the top of the head, where a tikka chain starts
    noseRing,  // the left nostril
    neck,      // the base of the neck, where a necklace lies
    body,      // shoulders and chest
    frontHair,
    backHair,
};

// The feature's anchor (its centre) and its box, in model space.
Point anchor(Feature feature);
Box bounds(Feature feature);

// Model space to design space: the model's `pivot` lands on `at`, scaled by
// `scale` and, vertically, by `scale * stretchY`.
struct Placement {
    Point pivot{384, 512};
    Point at{384, 512};
    double scale = 1;
    double stretchY = 1;

    Point map(Point p) const;
    Box map(Box b) const;
    // The inverse of map.
    Point unmap(Point p) const;
};

// The spa squeezes its layer to 0.8 vertically about the screen centre, so its
// girl is laid out 1.25 times taller than she is seen.
Placement spaPlacement();

// One person's colours: every picture of her uses the same skin.
struct Look {
    Color skin = hex(0xF2BE94);
    Color hair = hex(0x3B2221);
    Color iris = hex(0x6B3B1F);
    Color lips = hex(0xE0566E);
    Color brows = hex(0x4A2A22);
};

enum class HairStyle { loose, braid, bun };

struct Dress {
    Color main = hex(0xFFFFFF);
    Color trim = hex(0xF4C542);
    bool robe = true;  // a spa robe wrapped across the chest; else a blouse with a dupatta
};

// The size of a picture centred on `centre` (design space) that holds the
// feature box `box` (design space) whole.
struct PictureSize {
    int w = 0, h = 0;
};
PictureSize sizeToHold(Box box, Point centre);

// A picture's drawing: model-space drawing `inModel` seen through `placement`
// and cut to a w x h picture whose centre is design point `centre`.
Draw layer(const Placement& placement, Point centre, int w, int h,
           std::function<void(cairo_t*)> inModel);

// Path builders in model space (they only add to the current path).
void headPath(cairo_t* cr);
void eyePath(cairo_t* cr, Feature eye, double grow = 0);

// Features, each drawn in model space. The face is the skin over everything
// but the eyes: with `eyeHoles` the eyes are cut out so the whites and eye
// balls drawn before it show through.
void drawBackHair(cairo_t* cr, const Look& look, HairStyle style = HairStyle::loose);
void drawHeadSkin(cairo_t* cr, const Look& look);
void drawEyeWhites(cairo_t* cr);
void drawEyeBalls(cairo_t* cr, const Look& look);
void drawFace(cairo_t* cr, const Look& look, bool eyeHoles);
void drawBrows(cairo_t* cr, const Look& look);
void drawLashes(cairo_t* cr, const Look& look);
// Lids down over both eyes, lashes along the lid: for blinking.
void drawClosedEyes(cairo_t* cr, const Look& look);
void drawLips(cairo_t* cr, Color lips);
void drawFrontHair(cairo_t* cr, const Look& look, HairStyle style = HairStyle::loose);
void drawBody(cairo_t* cr, const Look& look, const Dress& dress);
// The whole girl, back to front, eyes open.
void drawWhole(cairo_t* cr, const Look& look, const Dress& dress,
               HairStyle style = HairStyle::loose);

}  // namespace assetgen::bride
