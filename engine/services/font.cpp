/*
 * Opens font files as cairo faces through FreeType and lays out text with them. fontFace serves a
 * face from the context's cache, opens the file on a miss and falls back to another face when that
 * fails. layoutText measures the cleaned text line by line on a scratch context prepared by
 * setTextFont, then centres the lines in a box, and measureText returns just that box. The
 * FreeType library and the scratch surface are shared across contexts, while the cached faces go
 * with their context.
 */
#include "engine/services/font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/assets.h"

namespace engine {
namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Held for the whole process and never released: cairo may drop its last
// reference to a face (and so call FT_Done_Face) during its own teardown, after
// any static destructor of ours would have closed the library.
FT_Library library() {
    // Runs once per process. A failed start is remembered as null too, so it is logged once and
    // not tried again.
    static FT_Library lib = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            log("font: FreeType failed to start; text falls back to cairo's own font");
            created = nullptr;
        }
        return created;
    }();
    return lib;
}

// Cairo tells user data apart by the key's address, so its contents do not matter.
const cairo_user_data_key_t kFaceKey{};

// Called by cairo when the face it is attached to is destroyed, since the FreeType face must
// outlive the cairo one.
void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

// On success the caller owns one reference to the face. On failure the result is null and the
// reason is in *error, so error must not be null.
cairo_font_face_t* openFontFile(const std::string& path, std::string* error) {
    FT_Library lib = library();
    if (!lib) {
        *error = "FreeType is not available";
        return nullptr;
    }
    // Checked before opening, because opening a FIFO that has no writer would block.
    if (regularFileProblem(path, error) != FileProblem::none) return nullptr;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxFontFileBytes || ec) {
        *error = path + " is larger than " + std::to_string(kMaxFontFileBytes >> 20) + " MB";
        return nullptr;
    }
    FT_Face face = nullptr;
    FT_Error ft = FT_New_Face(lib, path.c_str(), 0, &face);
    if (ft != 0) {
        // Debian's FreeType carries no error strings; name the common cases.
        *error = ft == FT_Err_Unknown_File_Format ? path + " is not a font"
                 : ft == FT_Err_Out_Of_Memory     ? path + ": out of memory"
                                                  : path + ": FreeType error " + std::to_string(ft);
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo reports failure through the status of a non-null face, so a null check would miss it.
    // Attaching the FreeType face as user data ties its lifetime to the cairo face.
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, doneFace) !=
            CAIRO_STATUS_SUCCESS) {
        *error = cairo_status_to_string(cairo_font_face_status(cairoFace));
        // doneFace was not attached on this path, so the FreeType face is closed by hand, after
        // the cairo face that uses it.
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    return cairoFace;
}

// The faces opened, by font file, and the fallback once it was needed; each
// held once here and let go with the context (cairo keeps a face a label still
// draws with alive on its own reference).
struct FontPart {
    // Several file names may map to the same fallback face; each entry holds its own reference, so
    // destroying them one by one balances.
    std::unordered_map<std::string, cairo_font_face_t*> faces;
    cairo_font_face_t* fallback = nullptr;
    ~FontPart() {
        for (auto& [file, face] : faces) cairo_font_face_destroy(face);
        if (fallback) cairo_font_face_destroy(fallback);
    }
};
ENGINE_CONTEXT_PART_DEFINE(FontPart)

namespace {

// Returns a borrowed pointer that the context keeps. Cairo's own sans-serif is stored in the same
// way, so an unreadable fallback file is tried once per context.
cairo_font_face_t* fallbackFace() {
    cairo_font_face_t*& face = context().fonts->fallback;
    if (!face)
        face = [] {
            std::string error;
            cairo_font_face_t* opened = openFontFile(kFallbackFont, &error);
            if (!opened) {
                log(std::string("font: fallback ") + kFallbackFont + " unreadable (" + error +
                    "); using cairo's sans-serif");
                opened = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                    CAIRO_FONT_WEIGHT_NORMAL);
            }
            return opened;
        }();
    return face;
}

// Replaces every byte that does not start a well-formed UTF-8 sequence with
// U+FFFD: cairo puts a context into a permanent error state on bad UTF-8.
std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte, and
        // the test below then rejects it.
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point each length may carry, indexed by length. C0 80 decodes to 0 in
        // two bytes, below 0x80, so it is refused as overlong; surrogates and values above
        // 0x10FFFF are refused as well.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips one byte, not the presumed length, so good text after a broken sequence
            // survives: E2 82 41 becomes two U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

// Measuring needs a context; one 1x1 surface serves every measurement.
cairo_surface_t* measureSurface() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return surface;
}

}  // namespace

// The returned face is borrowed from the cache; a caller that keeps it needs its own reference. A
// file that failed is cached under its name with the fallback face, so it is not reopened or
// logged for each label.
cairo_font_face_t* fontFace(const std::string& fontFile) {
    auto* faces = &context().fonts->faces;
    if (auto found = faces->find(fontFile); found != faces->end()) return found->second;

    std::string path = assetPath(fontFile);
    std::string error;
    cairo_font_face_t* face = nullptr;
    try {
        face = openFontFile(path, &error);
        if (!face) {
            log("font unreadable: " + fontFile + " (" + error + "); using DejaVu Sans");
            // The cache entry needs a reference of its own, apart from the one the context holds
            // on the fallback.
            face = cairo_font_face_reference(fallbackFace());
        }
        faces->emplace(fontFile, face);
    } catch (const std::bad_alloc&) {
        // Not remembered: with memory back, the next label tries the file again.
        log("font unreadable: " + fontFile + " (out of memory); using DejaVu Sans");
        // Reached with a face when storing it in the map ran out of memory, so the reference has
        // no other owner.
        if (face) cairo_font_face_destroy(face);
        return fallbackFace();
    }
    return face;
}

void setTextFont(cairo_t* cr, const std::string& fontFile, float size) {
    cairo_set_font_face(cr, fontFace(fontFile));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, glyph shapes and advances are not snapped to whole pixels, so text keeps
    // its proportions at any size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    // Cairo copied the options when they were set, so ours can go.
    cairo_font_options_destroy(options);
}

TextLayout layoutText(const std::string& fontFile, float size, const std::string& text,
                      float outlineWidth) {
    TextLayout layout;
    // A negative, infinite or NaN outline counts as none.
    const float outline = std::isfinite(outlineWidth) && outlineWidth > 0 ? outlineWidth : 0.0f;
    layout.outline = outline;
    // A zero or broken size would give cairo a singular matrix; such a label
    // shows nothing but its (empty) outline box.
    if (!std::isfinite(size) || size <= 0) {
        layout.size = {2 * outline, 2 * outline};
        return layout;
    }

    cairo_t* cr = cairo_create(measureSurface());
    setTextFont(cr, fontFile, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    layout.ascent = static_cast<float>(font.ascent);
    layout.descent = static_cast<float>(font.descent);
    const float lineHeight = layout.ascent + layout.descent;

    std::string clean = validUtf8(text);
    std::vector<float> inkLeft;
    size_t start = 0;
    float widest = 0;
    while (true) {
        size_t end = clean.find('\n', start);
        TextLine line;
        // Empty text still yields one empty line, and a trailing newline adds another; each takes
        // a full line height.
        line.text = clean.substr(start, end == std::string::npos ? std::string::npos : end - start);
        cairo_text_extents_t ext{};
        if (!line.text.empty()) cairo_text_extents(cr, line.text.c_str(), &ext);
        // The line's box covers both the pen's advance and the ink. With bearing -2, ink width 30
        // and advance 27, left is -2, right is 28 and the width is 30.
        double left = std::min(0.0, ext.x_bearing);
        double right = std::max(ext.x_advance, ext.x_bearing + ext.width);
        line.width = static_cast<float>(right - left);
        widest = std::max(widest, line.width);
        inkLeft.push_back(static_cast<float>(left));
        layout.lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    cairo_destroy(cr);

    // A second pass, because centring needs the widest line, known once all are measured.
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        // Subtracting the left overhang puts the ink, not the pen, at the box's edge: outline 1,
        // widest 100, width 30 and left -2 give x = 1 + 35 + 2 = 38, with ink from 36.
        line.x = outline + (widest - line.width) / 2 - inkLeft[i];
        // With ascent 20, descent 5 and outline 1, the first baseline is 21 and the second 46.
        line.baseline = outline + layout.ascent + static_cast<float>(i) * lineHeight;
    }
    layout.size.width = widest + 2 * outline;
    layout.size.height = static_cast<float>(layout.lines.size()) * lineHeight + 2 * outline;
    return layout;
}

TextSize measureText(const std::string& fontFile, float size, const std::string& text,
                     float outlineWidth) {
    return layoutText(fontFile, size, text, outlineWidth).size;
}

}  // namespace engine
