// The mehndi's pictures line up where the scene places them: every design
// over the plain limb, the nails on the fingertips of both hands, the cone's
// tip where the stamps fall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenes/wedding/mehndi_layout.h"
#include "tests/assetgen/placed_picture.h"

namespace {

namespace L = mehndi_layout;
using assetgen_test::Placed;
using assetgen_test::Rgba;

TEST(MehndiPictures, EveryDesignLinesUpWithThePlainLimbAndShowsHenna) {
    for (bool hands : {true, false}) {
        const L::View& v = L::view(hands);
        const Placed plain(v.limb, v.limbAt);
        for (int d = 1; d <= L::kDesignCount; ++d) {
            const std::string name = v.designPrefix + std::to_string(d) + ".png";
            SCOPED_TRACE(name);
            const Placed design(name, v.designAt);
            int limb = 0, disagree = 0, henna = 0;
            for (double y = 0; y < 1024; y += 3) {
                for (double x = 0; x < 768; x += 3) {
                    // Only where both pictures reach.
                    if (!plain.covers(x, y) || !design.covers(x, y)) continue;
                    const Rgba p = plain.at(x, y), q = design.at(x, y);
                    if (p.a == 255) ++limb;
                    if ((p.a == 255 && q.a == 0) || (p.a == 0 && q.a == 255)) ++disagree;
                    if (p.a == 255 && q.a == 255 && std::abs(p.g - q.g) > 60) ++henna;
                }
            }
            EXPECT_GT(limb, 8000);
            EXPECT_EQ(disagree, 0);
            // A design covers a good part of the limb, never all of it.
            EXPECT_GT(henna, limb / 25);
            EXPECT_LT(henna, limb * 3 / 4);
        }
    }
}

TEST(MehndiPictures, NailsSitOnTheFingertipsOfBothHands) {
    const Placed plain(L::kHands.limb, L::kHands.limbAt);
    const Placed nails("Hand_nail.png", L::kHands.decorationAt);
    int painted = 0;
    for (double y = 0; y < 1024; y += 1) {
        for (double x = 0; x < 768; x += 1) {
            if (nails.at(x, y).a < 255) continue;
            ++painted;
            ASSERT_EQ(plain.at(x, y).a, 255) << x << "," << y;
            // The scene mirrors the same picture for the left hand.
            const double mx = L::kMirroredNail.x - (x - L::kHands.decorationAt.x);
            const double my = y + (L::kMirroredNail.y - L::kHands.decorationAt.y);
            ASSERT_EQ(plain.at(mx, my).a, 255) << mx << "," << my;
        }
    }
    EXPECT_GT(painted, 5 * 100);
}

TEST(MehndiPictures, TheConeInTheHandHasItsTipWhereTheStampsFall) {
    // Placed at the finger, scaled and turned as the scene does, the
    // picture's green tip is the kConeTipLift point above the finger.
    const Placed cone("Used_kone.png", {0, 0});
    const double a = L::kDrawingConeRotation * 3.14159265358979 / 180;
    const double s = L::kDrawingConeScale;
    // The screen point (0, lift) back in the unturned, unscaled picture.
    const double ux = (-std::sin(a) * L::kConeTipLift) / s;
    const double uy = (std::cos(a) * L::kConeTipLift) / s;
    const Rgba tip = cone.at(ux + std::sin(a) * 6, uy - std::cos(a) * 6);
    EXPECT_EQ(tip.a, 255);
    EXPECT_GT(tip.g, tip.r);  // the henna paste at the tip
    EXPECT_LT(cone.at(ux - std::sin(a) * 8, uy + std::cos(a) * 8).a, 60);  // just past it
}

}  // namespace
