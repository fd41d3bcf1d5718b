#include "engine/render/label_drawing.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/memory_budgets.h"
#include "engine/nodes/draw_list.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/render_settings.h"
#include "engine/services/font.h"

namespace engine {
namespace {

// Counters and timers rewrite their labels every second, and each scene has
// texts of its own: past this many kept renderings, or their bytes past
// kLabelBudget (memory_budgets.h), the least recently drawn go first.
constexpr size_t kMaxLabels = 256;

struct RenderedLabel {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
};

struct KeptLabel {
    RenderedLabel rendered;
    size_t bytes = 0;
    uint64_t lastUse = 0;
};

struct LabelCache {
    std::unordered_map<std::string, KeptLabel> entries;
    size_t bytes = 0;
    uint64_t uses = 0;

    void erase(std::unordered_map<std::string, KeptLabel>::iterator it) {
        if (it->second.rendered.surface) cairo_surface_destroy(it->second.rendered.surface);
        bytes -= it->second.bytes;
        entries.erase(it);
    }
    // Lets the least recently drawn go until one more of `more` bytes fits,
    // or none is left (a rendering larger than the budget is still kept: it
    // is being drawn).
    void makeRoom(size_t more) {
        while (!entries.empty() && (entries.size() >= kMaxLabels || bytes + more > kLabelBudget)) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            erase(oldest);
        }
    }
    void clear() {
        while (!entries.empty()) erase(entries.begin());
    }
    ~LabelCache() { clear(); }
};

}  // namespace

struct LabelPart {
    LabelCache cache;
};
ENGINE_CONTEXT_PART_DEFINE(LabelPart)

namespace {

LabelCache& labelCache() {
    return context().labels->cache;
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
    LabelCache& cache = labelCache();
    std::string key = cacheKey(look, tint);
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        RenderedLabel rendered = render(look, tint);
        const size_t bytes =
            rendered.surface
                ? static_cast<size_t>(cairo_image_surface_get_stride(rendered.surface)) *
                      static_cast<size_t>(rendered.height)
                : 0;
        cache.makeRoom(bytes);
        it = cache.entries.emplace(std::move(key), KeptLabel{rendered, bytes, 0}).first;
        cache.bytes += bytes;
    }
    it->second.lastUse = ++cache.uses;
    return it->second.rendered;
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
    return labelCache().entries.size();
}

size_t keptLabelBytes() {
    return labelCache().bytes;
}

void clearLabelCache() {
    labelCache().clear();
}

}  // namespace engine
