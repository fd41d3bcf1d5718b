// The groom's pictures line up where the haldi scene places them: the blink on
// his eyes, the haldi-covered groom exactly over the plain one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "scenes/wedding/groom_haldi_layout.h"
#include "tests/assetgen/placed_picture.h"
#include "tools/assetgen/figures/groom.h"
#include "tools/assetgen/registry.h"

namespace {

using namespace assetgen;
using assetgen_test::Placed;
using assetgen_test::Rgba;
namespace L = haldi_layout;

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
