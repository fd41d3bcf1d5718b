#pragma once
// What the renderer tests share: a fresh director and picture cache with real
// canvas pixels, pictures painted in memory, and pixels read back as straight
// bytes.

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/canvas.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/services/picture_cache.h"
#include "tests/support/log_capture.h"

namespace engine::testing {

struct Pixel {
    int a, r, g, b;  // premultiplied, as stored
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(a " << p.a << ", r " << p.r << ", g " << p.g << ", b " << p.b << ")";
}

// Pixel (x, y) of an ARGB32 surface, y counted from the top.
inline Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
            static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

// Design point (x, y) (y up) of a surface as tall as the design.
inline Pixel designPixel(cairo_surface_t* s, float x, float y) {
    int h = cairo_image_surface_get_height(s);
    return pixelAt(s, static_cast<int>(x), h - 1 - static_cast<int>(y));
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEngineState();
        renderSettings().naive = false;
        installCanvasRendering();
    }
    void TearDown() override {
        resetEngineState();
        renderSettings().naive = false;
    }

    // A picture of one colour (straight components) registered under name.
    static PicturePtr solidPicture(const std::string& name, int w, int h, double r, double g,
                                   double b, double a = 1.0) {
        PicturePtr p = makePicture(name, w, h);
        cairo_t* cr = cairo_create(p->surface());
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
        cairo_destroy(cr);
        addPicture(name, p);
        return p;
    }

    // A white disc filling the picture, with a soft edge.
    static PicturePtr discPicture(const std::string& name, int size) {
        PicturePtr p = makePicture(name, size, size);
        cairo_t* cr = cairo_create(p->surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1, 0, 6.2831853);
        cairo_fill(cr);
        cairo_destroy(cr);
        addPicture(name, p);
        return p;
    }

    // A running scene with one layer, as the game builds it.
    Layer* runLayer() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return layer;
    }

    cairo_surface_t* draw() {
        renderer.drawFrame(Director::instance().getRunningScene());
        return renderer.frame();
    }

    Renderer renderer{768, 1024};
    LogCapture capturedLog;
    std::vector<std::string>& logLines = capturedLog.lines;
};

}  // namespace engine::testing
