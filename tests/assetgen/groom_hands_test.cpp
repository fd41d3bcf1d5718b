// The groom's hands show below his sleeves in every coat of the dress-up, laid
// exactly over the bare body's hands, the cuffs over his wrists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenes/wedding/groom_dressup_layout.h"
#include "tests/assetgen/placed_picture.h"
#include "tools/assetgen/figures/groom.h"

namespace {

using namespace assetgen;
using assetgen_test::Placed;
using assetgen_test::Rgba;
namespace L = groom_dressup_layout;

bool isSkin(Rgba c) {
    const Color s = groom::colors::skin;
    auto near = [](int a, double b) { return std::abs(a - static_cast<int>(b * 255 + 0.5)) <= 10; };
    return c.a == 255 && near(c.r, s.r) && near(c.g, s.g) && near(c.b, s.b);
}

TEST(GroomHands, EveryCoatShowsBothHandsWhereTheBodyHasThem) {
    const groom::Model m =
        groom::Model::withEyesAt({L::kBlink.x, L::kBlink.y}, 0.93, groom::Pose::Standing);
    const Placed body("Dressup_body.png", {L::kBody.x, L::kBody.y});
    for (int k = 1; k <= L::kItems; ++k) {
        SCOPED_TRACE(k);
        const Placed coat(L::kWornPrefix[0] + std::to_string(k) + ".png",
                          {L::kWorn[0].x, L::kWorn[0].y});
        // What the screen shows: the coat over the body.
        auto shown = [&](groom::Point p) {
            const Rgba c = coat.at(p.x, p.y);
            return c.a == 255 ? c : body.at(p.x, p.y);
        };
        for (groom::Feature f : {groom::Feature::LeftHand, groom::Feature::RightHand}) {
            SCOPED_TRACE(f == groom::Feature::LeftHand ? "left" : "right");
            const groom::Point h = m.anchor(f);
            const double inward = f == groom::Feature::LeftHand ? 1 : -1;
            // The palm, its lower edge and the thumb towards the body.
            for (groom::Point p : {h, groom::Point{h.x, h.y - m.len(8)},
                                   groom::Point{h.x + inward * m.len(20), h.y + m.len(4)}}) {
                EXPECT_TRUE(isSkin(shown(p))) << p.x << "," << p.y;
                EXPECT_TRUE(isSkin(body.at(p.x, p.y))) << "the bare body's hand is here too";
            }
            // The cuff, not bare skin, over the wrist.
            const groom::Point wrist{h.x, h.y + m.len(46)};
            EXPECT_EQ(shown(wrist).a, 255);
            EXPECT_FALSE(isSkin(shown(wrist)));
        }
    }
}

}  // namespace
