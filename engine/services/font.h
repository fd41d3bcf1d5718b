#pragma once
// Fonts by asset file name, and the box a label's text takes. Measuring and
// drawing go through the same font settings, so a label drawn by the renderer
// fills exactly the box measured here.

#include <cairo.h>

#include <string>
#include <vector>

namespace engine {

struct TextSize {
    float width = 0, height = 0;
};

// One line of a label, placed inside the label box. Box coordinates have their
// origin at the top left and y growing downward, as cairo draws.
struct TextLine {
    std::string text;    // the line as drawn: valid UTF-8 (bad bytes become U+FFFD)
    float x = 0;         // pen position of the line's first glyph
    float baseline = 0;  // y of the line's baseline
    float width = 0;     // the line's own extent, ink and advance together
};

// The label box and where its lines go.
//   width  = the widest line's extent (the union of its advance and its ink, so
//            neither a swash nor trailing space is cut off) + 2 * outline
//   height = lines * (ascent + descent) + 2 * outline, from the font's ascent and
//            descent at that size, so the box does not jump with the letters shown
// Lines are split at '\n', stacked from the top and centred horizontally. An
// empty text is one empty line. The outline is drawn as a stroke of twice its
// width with round joins, then the fill on top; that keeps it inside the box.
struct TextLayout {
    TextSize size;
    float ascent = 0, descent = 0;  // of the font at this size
    float outline = 0;              // the outline width the box was made for
    std::vector<TextLine> lines;
};

// A font file bigger than this is not one of ours (the game's are under 1 MB).
constexpr size_t kMaxFontFileBytes = 32u << 20;

// Opens a font file, uncached: a new reference the caller destroys, or null
// with the reason when the file is missing, not a regular file, larger than
// kMaxFontFileBytes or not a font. fontFace() opens its files with it.
cairo_font_face_t* openFontFile(const std::string& path, std::string* error);

// The cairo face of a font file (cached by name; the cache keeps its reference).
// Never null: a missing or unreadable font logs once and falls back to DejaVu Sans.
cairo_font_face_t* fontFace(const std::string& fontFile);

// Selects the font on a context the way measurement sees it: face, size, and no
// hinting of outlines or metrics, so sizes are exact and scale with the transform.
void setTextFont(cairo_t* cr, const std::string& fontFile, float size);

TextLayout layoutText(const std::string& fontFile, float size, const std::string& text,
                      float outlineWidth);

// The size a label of this font, size and outline takes, measured through FreeType.
TextSize measureText(const std::string& fontFile, float size, const std::string& text,
                     float outlineWidth);

}  // namespace engine
