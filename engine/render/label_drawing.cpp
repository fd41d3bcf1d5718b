#include "engine/render/label_drawing.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/nodes/draw_list.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/render_settings.h"
#include "engine/services/font.h"

namespace engine {
namespace {

// Counters and timers rewrite their labels every second; past this many kept
// renderings the cache starts over rather than grow for the whole session.
constexpr size_t kMaxLabels = 256;

// A plain handle: copying it copies the pointer, not the pixels. A null surface means the layout
// came out with no area.
struct RenderedLabel {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
};

struct LabelCache {
    std::unordered_map<std::string, RenderedLabel> entries;
    ~LabelCache() {
        for (auto& [key, entry] : entries)
            if (entry.surface) cairo_surface_destroy(entry.surface);
    }
};

}  // namespace

struct LabelPart {
    LabelCache cache;
};
ENGINE_CONTEXT_PART_DEFINE(LabelPart)

namespace {

std::unordered_map<std::string, RenderedLabel>& labelCache() {
    return context().labels->cache.entries;
}

// Surfaces are destroyed before the map is cleared, since the entries hold raw pointers. Handles
// returned earlier by kept() dangle afterwards.
void dropLabelCache() {
    for (auto& [key, entry] : labelCache())
        if (entry.surface) cairo_surface_destroy(entry.surface);
    labelCache().clear();
}

// Everything a rendering depends on, as bytes: sizes and colours first, at
// fixed widths, then the font's name with its length, then the text. Drawn
// labels are looked up every frame, so no formatting.
std::string cacheKey(const TextLook& look, const Color3B& c) {
    const Color4B& t = look.color;
    const Color4B& o = look.outlineColor;
    const float sizes[2] = {look.size, look.outlineWidth};
    const unsigned char colours[11] = {t.r, t.g, t.b, t.a, o.r, o.g, o.b, o.a, c.r, c.g, c.b};
    const std::string& font = look.font;
    const auto fontLength = static_cast<uint32_t>(font.size());
    std::string key;
    key.reserve(sizeof sizes + sizeof colours + sizeof fontLength + font.size() + look.text.size());
    key.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    key.append(reinterpret_cast<const char*>(colours), sizeof colours);
    key.append(reinterpret_cast<const char*>(&fontLength), sizeof fontLength);
    key += font;
    key += look.text;
    return key;
}

void setColor(cairo_t* cr, const Color4B& c, const Color3B& tint) {
    // 65025 is 255 * 255, so a channel of 128 under a tint of 255 gives 0.502. The tint leaves
    // alpha alone.
    cairo_set_source_rgba(cr, c.r * tint.r / 65025.0, c.g * tint.g / 65025.0,
                          c.b * tint.b / 65025.0, c.a / 255.0);
}

RenderedLabel render(const TextLook& look, const Color3B& tint) {
    float outline = look.outlineWidth;
    TextLayout layout = layoutText(look.font, look.size, look.text, outline);
    RenderedLabel out;
    // cairo makes no image wider or taller than this; a surface it refused
    // would fail every paint it is drawn in.
    constexpr double kLargest = 32767;
    if (!(layout.size.width > 0 && layout.size.width <= kLargest && layout.size.height > 0 &&
          layout.size.height <= kLargest))
        return out;
    out.width = static_cast<int>(std::ceil(layout.size.width));
    out.height = static_cast<int>(std::ceil(layout.size.height));
    out.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    if (cairo_surface_status(out.surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out.surface);
        out.surface = nullptr;
        return out;
    }
    cairo_t* cr = cairo_create(out.surface);
    setTextFont(cr, look.font, look.size);
    for (const TextLine& line : layout.lines) {
        cairo_move_to(cr, line.x, line.baseline);
        cairo_text_path(cr, line.text.c_str());
    }
    if (outline > 0) {
        // Twice the width, because the fill on top hides the inner half.
        setColor(cr, look.outlineColor, tint);
        cairo_set_line_width(cr, 2 * outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, look.color, tint);
    cairo_fill(cr);
    cairo_destroy(cr);
    return out;
}

RenderedLabel kept(const TextLook& look, const Color3B& tint) {
    std::string key = cacheKey(look, tint);
    auto it = labelCache().find(key);
    if (it == labelCache().end()) {
        if (labelCache().size() >= kMaxLabels) dropLabelCache();
        it = labelCache().emplace(key, render(look, tint)).first;
    }
    return it->second;
}

}  // namespace

void renderedLabelSize(const DrawItem& label, int& width, int& height) {
    width = height = 0;
    if (label.text->text.empty()) return;
    RenderedLabel r = kept(*label.text, label.color);
    if (!r.surface) return;
    width = r.width;
    height = r.height;
}

void drawLabel(cairo_t* cr, const DrawItem& label, double targetHeight) {
    const TextLook& look = *label.text;
    if (look.text.empty()) return;
    bool naive = renderSettings().naive;
    RenderedLabel r = naive ? render(look, label.color) : kept(look, label.color);
    if (r.surface) {
        cairo_matrix_t m = pictureMatrix(label.world, label.contentHeight, targetHeight);
        paintSurface(cr, {r.surface, r.width, r.height, false, !naive}, m, label.opacity,
                     blendMode(BlendFunc::ALPHA_PREMULTIPLIED));
        if (naive) cairo_surface_destroy(r.surface);
    }
}

size_t keptLabels() {
    return labelCache().size();
}

void clearLabelCache() {
    dropLabelCache();
}

}  // namespace engine
