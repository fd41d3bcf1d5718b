#pragma once
// The groom as one figure model: a cartoon boy with a large head, big eyes and
// one warm skin tone, placed by his head centre and a scale in design points,
// with an anchor for every feature. Every picture of him (the plain and the
// haldi-covered groom, his closed eyes, the dress-up body and face) is drawn
// from this model into a picture whose centre is the design point the scene
// places it at, so the layers line up wherever the scene puts them.

#include <cairo.h>

#include "tools/assetgen/color.h"

namespace assetgen::groom {

// Design points: origin at the bottom left of the 768 x 1024 design space, y up.
struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
    Point centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    bool contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};

enum class Pose {
    Sitting,   // on a low stool, knees forward, feet on the floor (the haldi)
    Standing,  // upright, feet together (the dress-up)
};

enum class Feature {
    Head,  // the centre of the face ellipse; the model's placement point
    LeftEye,
    RightEye,  // "left" is the viewer's left throughout
    Eyes,      // midway between the eyes
    LeftBrow,
    RightBrow,
    Nose,
    Mouth,
    LeftCheek,
    RightCheek,
    Chin,
    Forehead,  // where a tilak goes
    Crown,     // the top of the hair, where a sehra sits
    LeftEar,
    RightEar,
    Neck,  // the middle of the neck
    LeftShoulder,
    RightShoulder,
    Chest,  // where a necklace hangs
    Waist,
    LeftElbow,
    RightElbow,
    LeftHand,
    RightHand,
    LeftKnee,
    RightKnee,
    LeftFoot,
    RightFoot,
};

namespace colors {
inline constexpr Color skin = hex(0xE2A678);
inline constexpr Color skinShade = hex(0xC98B5E);
inline constexpr Color hair = hex(0x3A2218);
inline constexpr Color iris = hex(0x5A3319);
inline constexpr Color lips = hex(0xC2565A);
inline constexpr Color blush = hex(0xF27A72);
inline constexpr Color haldi = hex(0xF6B60C);  // turmeric paste
inline constexpr Color kurta = hex(0xFFF6DF);
inline constexpr Color pyjama = hex(0xF3E7C9);
}  // namespace colors

// Outlines a shade darker than their fill, never black.
Color softOutline(Color fill);

struct Model {
    Point head{387, 752};  // design point of the face centre
    double scale = 1;      // 1 is the haldi size: the face is 192 points wide
    Pose pose = Pose::Sitting;

    // The placement whose eyes' midpoint lands on `eyes` (a blink picture's
    // position in a scene).
    static Model withEyesAt(Point eyes, double scale = 1, Pose pose = Pose::Sitting);

    Point anchor(Feature f) const;
    // A point given in model units (the face centre at 0, y up, scale 1).
    Point at(double ux, double uy) const { return {head.x + ux * scale, head.y + uy * scale}; }
    double len(double units) const { return units * scale; }
    // The whole figure, hair to feet, in design points.
    Box bounds() const;
    // Both closed eyes (the blink picture's bounds).
    Box closedEyesBounds() const;
    Box faceBounds() const;  // the head with hair and ears
};

struct Look {
    bool haldi = false;       // paste on the skin, stains on the clothes
    bool eyesClosed = false;  // lids down (the face picture drawn shut)
    bool clothes = true;      // the plain kurta and pyjama; off for a dress-up body
    Color kurta = colors::kurta;
    Color pyjama = colors::pyjama;
};

// Makes cairo draw in design points (y up) into a w x h picture that the scene
// places with its centre at `centre`.
void intoPicture(cairo_t* cr, Point centre, int w, int h);

// The whole figure: body, then head.
void drawGroom(cairo_t* cr, const Model& m, const Look& look);
// Neck, torso, arms and legs (with the clothes the look asks for).
void drawBody(cairo_t* cr, const Model& m, const Look& look);
// Ears, face, hair and features.
void drawHead(cairo_t* cr, const Model& m, const Look& look);
// One hand (the viewer's right when `right`) at its anchor, thumb towards the
// body: a dress-up coat lays it over its own skirt, just under its sleeve.
void drawHand(cairo_t* cr, const Model& m, bool right);
// Just the lids and lashes over both eyes, to lay over an open-eyed face.
void drawClosedEyes(cairo_t* cr, const Model& m, const Look& look);

}  // namespace assetgen::groom
