// The tall side panels of the makeup and the groom's dress-up end on the
// screen, where the scenes stand them and at the widths they stretch them to.
#include <gtest/gtest.h>

#include "scenes/wedding/groom_dressup_layout.h"
#include "scenes/wedding/makeup_layout.h"
#include "tests/assetgen/placed_picture.h"

namespace {

using assetgen_test::Placed;

TEST(PanelFit, EachSidePanelEndsAtTheScreensRightEdge) {
    namespace g = groom_dressup_layout;
    namespace m = makeup_layout;
    struct Case {
        const char* what;
        const char* picture;
        float x, scaleX;
    };
    const Case cases[] = {
        {"makeup side panel", "makup_view_side.png", m::kSidePanel.x, 1},
        {"groom category panel", "Boy_dressup_Panel.png", g::kCategoryPanel.x,
         g::kCategoryPanelScaleX},
        {"groom item panel", "Boy_dressup_Panel.png", g::kItemPanel.x, g::kItemPanelScaleX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Addressed in the picture's own pixels: x from its left edge.
        Placed p(c.picture, {0, 0});
        const float half = p.width() / 2.0f;
        float right = -1;  // the rightmost column with paint, on the screen
        for (int x = 0; x < p.width(); ++x)
            for (int y = 0; y < p.height(); y += 2)
                if (p.at(x - half + 0.5, p.height() / 2.0 - y - 0.5).a > 16)
                    right = c.x + c.scaleX * (static_cast<float>(x) + 1 - half);
        EXPECT_LE(right, 768.0f);
        // And it reaches the edge, rather than stopping well short of it.
        EXPECT_GT(right, c.scaleX > 1.15f ? 740.0f : 760.0f);
    }
}

}  // namespace
