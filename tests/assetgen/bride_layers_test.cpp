// The bride model's layers line up: cut to their own bounds and placed where
// the spa puts them, each feature lands on the model's anchor for it.
#include <gtest/gtest.h>

#include <string>

#include "scenes/wedding/spa_view_layout.h"
#include "tests/assetgen/placed_picture.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/registry.h"

using namespace assetgen;
using bride::Feature;

namespace {

// A generated picture placed with its centre on a design point, read at model
// features mapped onto the spa.
class Placed {
  public:
    Placed(const std::string& name, spa_layout::Point centre)
        : picture_(name, {centre.x, centre.y}) {}
    int alphaAt(bride::Point p) const { return picture_.at(p.x, p.y).a; }
    assetgen_test::Rgba at(bride::Point p) const { return picture_.at(p.x, p.y); }

  private:
    assetgen_test::Placed picture_;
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
        EXPECT_LT(eyeBalls.at(onSpa(eye)).r, 80) << "the pupil is dark";
        const bride::Box b = bride::spaPlacement().map(bride::bounds(eye));
        EXPECT_EQ(whites.alphaAt({b.x0 + 8, (b.y0 + b.y1) / 2}), 255);
    }
    // Skin at the nose and the cheeks, lips at the mouth, hair over the crown.
    EXPECT_EQ(face.alphaAt(onSpa(Feature::nose)), 255);
    EXPECT_EQ(face.alphaAt(onSpa(Feature::leftCheek)), 255);
    const assetgen_test::Rgba mouth = lips.at(onSpa(Feature::mouth));
    EXPECT_EQ(mouth.a, 255);
    EXPECT_GT(mouth.r, mouth.g) << "the lips are red, not skin";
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
