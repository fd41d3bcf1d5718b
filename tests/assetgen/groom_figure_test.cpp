// The groom's pictures line up where the haldi scene places them: the blink on
// his eyes, the haldi-covered groom exactly over the plain one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "scenes/wedding/groom_haldi_layout.h"
#include "tools/assetgen/figures/groom.h"
#include "tools/assetgen/registry.h"

namespace {

using namespace assetgen;
namespace L = haldi_layout;

struct Rgba {
    int r, g, b, a;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* s = static_cast<std::pair<const Bytes*, size_t>*>(closure);
    if (s->second + length > s->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(s->first->data() + s->second, length, data);
    s->second += length;
    return CAIRO_STATUS_SUCCESS;
}

// A generated picture read back, addressed by the design point it covers when
// the scene puts its centre at `at`.
class Placed {
  public:
    Placed(const std::string& name, LayoutPoint at) : at_(at) {
        const Recipe* r = allRecipes().find(name);
        if (!r) throw std::runtime_error("no recipe " + name);
        bytes_ = r->make();
        std::pair<const Bytes*, size_t> reader{&bytes_, 0};
        surface_.reset(cairo_image_surface_create_from_png_stream(readBytes, &reader));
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
    Bytes bytes_;
    std::unique_ptr<cairo_surface_t, Destroy> surface_;
    int w_ = 0, h_ = 0;
};

const groom::Model kGroom = groom::Model::withEyesAt({L::kClosedEyes.x, L::kClosedEyes.y});

TEST(GroomFigure, ClosedEyesCoverTheOpenEyesWhereTheSceneBlinks) {
    const Placed plain("Boy_haldi_Character1.png", L::kGroom);
    const Placed blink("Boy_haldi_Eb.png", L::kClosedEyes);
    for (groom::Feature f : {groom::Feature::LeftEye, groom::Feature::RightEye}) {
        const groom::Point eye = kGroom.anchor(f);
        SCOPED_TRACE(eye.x);
        // The plain groom shows the white of the eye beside the iris...
        const Rgba white = plain.at(eye.x, eye.y + 19);
        EXPECT_GT(white.r + white.g + white.b, 3 * 235);
        // ...and the blink puts an opaque skin lid over it and over the iris.
        for (double dy : {19.0, 0.0}) {
            const Rgba lid = blink.at(eye.x, eye.y + dy);
            EXPECT_EQ(lid.a, 255);
            EXPECT_LT(lid.b, 200);
        }
    }
}

TEST(GroomFigure, HaldiGroomLinesUpWithThePlainOne) {
    const Placed plain("Boy_haldi_Character1.png", L::kGroom);
    const Placed haldi("Boy_haldi_Haldi.png", L::kGroomHaldi);
    // Same silhouette: away from the soft outline pixels the two agree on
    // what is figure and what is empty.
    const groom::Box b = kGroom.bounds();
    int figure = 0, disagree = 0;
    for (double y = b.bottom; y < b.top; y += 2) {
        for (double x = b.left; x < b.right; x += 2) {
            const Rgba p = plain.at(x, y), h = haldi.at(x, y);
            if (p.a == 255) ++figure;
            if ((p.a == 255 && h.a == 0) || (p.a == 0 && h.a == 255)) ++disagree;
        }
    }
    EXPECT_GT(figure, 10000);
    EXPECT_EQ(disagree, 0);
    // Every part the scene's checkpoints sit on is figure in both pictures,
    // and the paste shows there: the haldi picture is yellower at the skin
    // anchors.
    for (const LayoutPoint& c : L::kCheckpoints) {
        EXPECT_EQ(plain.at(c.x, c.y).a, 255) << c.x << "," << c.y;
        EXPECT_EQ(haldi.at(c.x, c.y).a, 255) << c.x << "," << c.y;
    }
    for (groom::Feature f : {groom::Feature::LeftCheek, groom::Feature::Forehead,
                             groom::Feature::LeftHand, groom::Feature::Neck}) {
        const groom::Point p = kGroom.anchor(f);
        const Rgba skin = plain.at(p.x, p.y), paste = haldi.at(p.x, p.y);
        SCOPED_TRACE(p.x);
        EXPECT_GT(paste.g - paste.b, skin.g - skin.b + 40);
    }
}

TEST(GroomFigure, PicturesHoldTheWholeFigure) {
    const groom::Box b = kGroom.bounds();
    for (auto [name, at] : {std::pair{"Boy_haldi_Character1.png", L::kGroom},
                            std::pair{"Boy_haldi_Haldi.png", L::kGroomHaldi}}) {
        const Placed p(name, at);
        SCOPED_TRACE(name);
        EXPECT_TRUE(p.covers(b.left, b.bottom));
        EXPECT_TRUE(p.covers(b.right - 1, b.top - 1));
    }
    const Placed hand("Boy_haldi_Hand.png", L::kHandRest);
    EXPECT_EQ(hand.width(), L::kHandSize);
    EXPECT_EQ(hand.height(), L::kHandSize);
}

}  // namespace
