#include "engine/render/renderer.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/transition_drawing.h"
#include "engine/runtime/transition.h"

namespace engine {

Renderer::Renderer(int designWidth, int designHeight) {
    if (designWidth <= 0 || designHeight <= 0) {
        log("Renderer: refused a design size of " + std::to_string(designWidth) + "x" +
            std::to_string(designHeight) + ", drawing at 1x1");
        designWidth = designHeight = 1;
    }
    allocate(designWidth, designHeight);
}

Renderer::~Renderer() {
    cairo_surface_destroy(frame_);
    if (scratch_) cairo_surface_destroy(scratch_);
}

void Renderer::allocate(int width, int height) {
    if (frame_) cairo_surface_destroy(frame_);
    if (scratch_) cairo_surface_destroy(scratch_);
    scratch_ = nullptr;
    width_ = width;
    height_ = height;
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(frame_) != CAIRO_STATUS_SUCCESS)
        log("Renderer: no frame of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
            cairo_status_to_string(cairo_surface_status(frame_)));
}

void Renderer::setDesignSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: refused a design size of " + std::to_string(width) + "x" +
            std::to_string(height));
        return;
    }
    if (width != width_ || height != height_) allocate(width, height);
}

void Renderer::drawFrame(Scene* running) {
    if (cairo_surface_status(frame_) != CAIRO_STATUS_SUCCESS) return;
    cairo_t* cr = cairo_create(frame_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    double w = width_, h = height_;
    if (auto* t = dynamic_cast<TransitionScene*>(running)) {
        if (t->kind() == TransitionKind::SPLIT_COLS && !scratch_)
            scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        paintTransition(cr, frame_, *t, w, h, scratch_);
    } else if (running) {
        paintScene(cr, frame_, *running, w, h);
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame_);
}

bool Renderer::writePng(const std::string& path) const {
    cairo_status_t status = cairo_surface_write_to_png(frame_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        log("Renderer: could not write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

void installCanvasRendering() {
    setCanvasBackendFactory([](Canvas& canvas) -> std::unique_ptr<CanvasBackend> {
        const Size& s = canvas.getContentSize();
        return std::make_unique<CairoCanvasBackend>(static_cast<int>(s.width),
                                                    static_cast<int>(s.height));
    });
}

}  // namespace engine
