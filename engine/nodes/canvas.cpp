/*
 * Draws nodes into off-screen pixels made by an installed factory or, without one, writes each
 * call down as text. The factory is kept in the engine context and asked once, in init(), so a
 * canvas made before it was installed goes on recording. draw() works only between begin() and
 * end(), and flattens the node into a list that is reused from call to call; clear() does not
 * check for the pair.
 */
#include "engine/nodes/canvas.h"

#include <cstdio>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/nodes/draw_list_collect.h"

namespace engine {

struct CanvasPart {
    CanvasBackendFactory factory;
};
ENGINE_CONTEXT_PART_DEFINE(CanvasPart)

namespace {

// What a drawn node's parent space is taken as until it is needed.
constexpr Affine kNoParent;

CanvasBackendFactory& factory() {
    return context().canvas->factory;
}

std::string colorText(float r, float g, float b, float a) {
    // %g writes a float in at most 12 characters (-1.17549e-38), so four of them with three spaces
    // and the closing zero take 52 of the 64.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", static_cast<double>(r), static_cast<double>(g),
                  static_cast<double>(b), static_cast<double>(a));
    return buf;
}

}  // namespace

void setCanvasBackendFactory(CanvasBackendFactory f) {
    factory() = std::move(f);
}

Canvas* Canvas::create(int width, int height) {
    return createAutoreleased<Canvas>(width, height);
}

bool Canvas::init(int width, int height) {
    // Failing here makes create() return null, so no canvas ever has an empty or negative size.
    if (width <= 0 || height <= 0) {
        log("Canvas: refused a size of " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // With no factory, or one that returns null, backend_ stays null and the other calls record
    // instead.
    if (factory()) backend_ = factory()(width, height);
    return true;
}

void Canvas::begin() {
    drawing_ = true;
    if (backend_)
        backend_->begin();
    else
        recorded_.push_back("begin");
}

void Canvas::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void Canvas::clear(float r, float g, float b, float a) {
    if (backend_)
        backend_->clear(r, g, b, a);
    else
        recorded_.push_back("clear " + colorText(r, g, b, a));
}

void Canvas::draw(Node* node) {
    if (!node) return;
    if (!drawing_) {
        log("Canvas: draw outside begin/end ignored");
        return;
    }
    if (backend_) {
        // Only the backend path skips a hidden node; the recording below lists it all the same.
        if (!node->isVisible()) return;
        // Drawn at its screen position, its inherited opacity left out.
        drawn_.items.clear();
        // collectDrawList() appends, and items refer to clips by index, so both lists are emptied
        // together before each node.
        drawn_.clips.clear();
        const Affine world = node->getNodeToWorldTransform();
        collectDrawList(*node, world, kNoParent, 1.0f, drawn_);
        // Of what the node draws itself only particles read its parent's
        // space (a relative system's), so a stroke's stamps are spared the
        // walk up to find it.
        for (DrawItem& item : drawn_.items)
            if (item.name.id == node && item.kind == DrawKind::PARTICLES && node->getParent())
                item.parentWorld = node->getParent()->getNodeToWorldTransform();
        backend_->draw(drawn_);
    } else {
        std::string line = "draw " + node->getKind();
        std::string desc = node->getDescription();
        if (!desc.empty()) line += " " + desc;
        recorded_.push_back(line);
    }
}

void Canvas::end() {
    // An end() with no begin() before it leaves no trace, in the backend or in the recording.
    if (!drawing_) return;
    drawing_ = false;
    if (backend_)
        backend_->end();
    else
        recorded_.push_back("end");
}

void Canvas::describeDrawing(DrawItem& item) const {
    item.kind = DrawKind::CANVAS;
    // The item only borrows the backend, which this canvas owns, so the canvas must outlive the
    // reading of the list.
    item.canvas = backend_.get();
    item.contentHeight = getContentSize().height;
}

}  // namespace engine
