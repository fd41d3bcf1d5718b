#pragma once
// A generated picture read back and addressed by the design points it covers
// when a scene puts its centre at a given point, so tests can compare layers.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "scenes/wedding/layout_point.h"
#include "tests/support/png_bytes.h"
#include "tools/assetgen/registry.h"

namespace assetgen_test {

struct Rgba {
    int r, g, b, a;
};

// A generated picture read back, addressed by the design point it covers when
// the scene puts its centre at `at`.
class Placed {
  public:
    Placed(const std::string& name, LayoutPoint at) : at_(at) {
        const assetgen::Recipe* r = assetgen::allRecipes().find(name);
        if (!r) throw std::runtime_error("no recipe " + name);
        surface_.reset(decodePngBytes(r->make()));
        w_ = cairo_image_surface_get_width(surface_.get());
        h_ = cairo_image_surface_get_height(surface_.get());
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool covers(double x, double y) const {
        const int px = pixelX(x), py = pixelY(y);
        return px >= 0 && py >= 0 && px < w_ && py < h_;
    }
    // Un-premultiplied colour at design point (x, y); transparent outside.
    Rgba at(double x, double y) const {
        if (!covers(x, y)) return {0, 0, 0, 0};
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        const uint32_t v =
            *reinterpret_cast<const uint32_t*>(data + pixelY(y) * stride + pixelX(x) * 4);
        const int a = static_cast<int>(v >> 24);
        auto un = [a](uint32_t c) { return a ? static_cast<int>(c * 255 / a) : 0; };
        return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
    }

  private:
    int pixelX(double x) const { return static_cast<int>(std::floor(x - at_.x + w_ / 2.0)); }
    int pixelY(double y) const { return static_cast<int>(std::floor(at_.y - y + h_ / 2.0)); }

    struct Destroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    LayoutPoint at_;
    std::unique_ptr<cairo_surface_t, Destroy> surface_;
    int w_ = 0, h_ = 0;
};

}  // namespace assetgen_test
