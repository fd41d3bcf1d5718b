#pragma once
// Big friendly outlined letters drawn with the installed fonts (cairo + FreeType).

#include <cairo.h>

#include <string_view>

#include "tools/assetgen/color.h"
#include "tools/assetgen/fonts.h"

namespace assetgen {

struct TextStyle {
    Font font = Font::rounded;
    double size = 48;  // em size in pixels
    Color fill = palette::white;
    Color outline = palette::ink;
    double outlineWidth = 4;  // visible outline outside the glyphs
    Color shadow = palette::ink.withAlpha(0.35);
    double shadowOffset = 0;  // 0: no shadow
};

// A cairo face for the font, shared by everything drawn on this thread and
// kept for the whole run. Throws std::runtime_error when the font is missing.
cairo_font_face_t* fontFace(Font font);

// Draws `text` centred on (cx, cy), measured by its ink, not its advance, so a
// single letter sits in the middle of its tile whatever its side bearings.
void outlinedText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

}  // namespace assetgen
