// The bride model's layers line up: cut to their own bounds and placed where
// the spa puts them, each feature lands on the model's anchor for it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/wedding/spa_view_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/registry.h"

using namespace assetgen;
using bride::Feature;

namespace {

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* s = static_cast<std::pair<const Bytes*, size_t>*>(closure);
    if (s->second + length > s->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(s->first->data() + s->second, length, data);
    s->second += length;
    return CAIRO_STATUS_SUCCESS;
}

// One generated picture, placed with its centre on a design point.
class Placed {
  public:
    Placed(const std::string& name, spa_layout::Point centre) : centre_(centre) {
        const Recipe* r = allRecipes().find(name);
        if (!r) throw std::runtime_error("no recipe for " + name);
        png_ = r->make();
        std::pair<const Bytes*, size_t> reader{&png_, 0};
        surface_.reset(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    }
    // The pixel under design point p, as 0xAARRGGBB (premultiplied); 0 outside.
    uint32_t at(bride::Point p) const {
        cairo_surface_t* s = surface_.get();
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int x = static_cast<int>(p.x - centre_.x + w / 2.0);
        const int y = static_cast<int>(centre_.y - p.y + h / 2.0);
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int alphaAt(bride::Point p) const { return static_cast<int>(at(p) >> 24); }

  private:
    spa_layout::Point centre_;
    Bytes png_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{
        nullptr, cairo_surface_destroy};
};

bride::Point onSpa(Feature f) {
    return bride::spaPlacement().map(bride::anchor(f));
}

}  // namespace

TEST(BrideLayers, SpaFeaturesLandOnTheModelsAnchors) {
    using namespace spa_layout;
    const Placed face("Spa_Character_1.png", kCharacter);
    const Placed eyeBalls("spa_EyeBall.png", kEyeBall);
    const Placed whites("char_whight_Part.png", kWhitePart);
    const Placed lips("Spa_Character_1_lips.png", kLips);
    const Placed hair("Spa_Character_1_hair11.png", kHair);
    for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
        SCOPED_TRACE(eye == Feature::leftEye ? "left eye" : "right eye");
        // The face is open over each eye, and the pupil and the white show there.
        EXPECT_EQ(face.alphaAt(onSpa(eye)), 0);
        EXPECT_EQ(eyeBalls.alphaAt(onSpa(eye)), 255);
        const uint32_t pupil = eyeBalls.at(onSpa(eye));
        EXPECT_LT((pupil >> 16) & 0xff, 80u) << "the pupil is dark";
        const bride::Box b = bride::spaPlacement().map(bride::bounds(eye));
        EXPECT_EQ(whites.alphaAt({b.x0 + 8, (b.y0 + b.y1) / 2}), 255);
    }
    // Skin at the nose and the cheeks, lips at the mouth, hair over the crown.
    EXPECT_EQ(face.alphaAt(onSpa(Feature::nose)), 255);
    EXPECT_EQ(face.alphaAt(onSpa(Feature::leftCheek)), 255);
    const uint32_t mouth = lips.at(onSpa(Feature::mouth));
    EXPECT_EQ(mouth >> 24, 255u);
    EXPECT_GT((mouth >> 16) & 0xff, (mouth >> 8) & 0xff) << "the lips are red, not skin";
    EXPECT_EQ(hair.alphaAt(bride::spaPlacement().map(bride::Point{379, 800})), 255);
    EXPECT_EQ(hair.alphaAt(onSpa(Feature::forehead)), 0) << "the fringe leaves the forehead bare";
}

TEST(BrideLayers, PlacementMapsAndUnmaps) {
    const bride::Placement p{{379, 540}, {200, 300}, 0.5, 1.25};
    const bride::Point m = p.map(bride::Point{479, 640});
    EXPECT_DOUBLE_EQ(m.x, 250);
    EXPECT_DOUBLE_EQ(m.y, 362.5);
    const bride::Point back = p.unmap(m);
    EXPECT_DOUBLE_EQ(back.x, 479);
    EXPECT_DOUBLE_EQ(back.y, 640);
    const bride::PictureSize s = bride::sizeToHold({10, 20, 50, 30}, {20, 22});
    EXPECT_EQ(s.w, 60);  // 30 to the right of the centre, both ways
    EXPECT_EQ(s.h, 16);
}
