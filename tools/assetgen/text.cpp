#include "tools/assetgen/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

// FreeType wants face creation serialised per library; drawing with separate
// faces on separate threads is fine. The faces live as long as the process:
// the generator is short-lived and cairo may keep a face cached past any
// point where we could free it safely.
std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType failed to start");
        return l;
    }();
    return lib;
}

std::vector<cairo_font_face_t*>& allFaces() {
    static std::vector<cairo_font_face_t*> faces;
    return faces;
}

}  // namespace

cairo_font_face_t* fontFace(Font font) {
    thread_local std::map<Font, cairo_font_face_t*> mine;
    if (auto it = mine.find(font); it != mine.end()) return it->second;
    const std::string path = findFontFile(font);
    std::lock_guard<std::mutex> lock(fontMutex());
    FT_Face face = nullptr;
    if (FT_New_Face(library(), path.c_str(), 0, &face) != 0)
        throw std::runtime_error("FreeType cannot open " + path);
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    static cairo_user_data_key_t key;
    // The FT_Face must outlive the cairo face made from it.
    cairo_font_face_set_user_data(cf, &key, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    allFaces().push_back(cf);
    mine[font] = cf;
    return cf;
}

void outlinedText(cairo_t* cr, std::string_view text, double cx, double cy,
                  const TextStyle& style) {
    const std::string s(text);
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(style.font));
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, s.c_str());
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx - (x0 + x1) / 2, cy - (y0 + y1) / 2);

    auto shape = [path](cairo_t* c) { cairo_append_path(c, path); };
    if (style.shadowOffset > 0)
        dropShadow(cr, shape, 0, style.shadowOffset, style.outlineWidth * 2 + style.shadowOffset,
                   style.shadow);
    // The outline is a stroke at twice its visible width under the fill.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColor(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

}  // namespace assetgen
