// The title screen's layered pictures line up: the closed eyes cover the open
// ones and nothing else, the badge's window shows the icon behind it, and the
// poster's close button sits on the poster.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/app_settings.h"
#include "scenes/menus/main_screen_layout.h"
#include "tests/support/png_bytes.h"
#include "tools/assetgen/recipes/menus/title_bride.h"
#include "tools/assetgen/registry.h"

using namespace assetgen;

namespace {

namespace ms = main_screen;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface decode(const std::string& name) {
    const Recipe* recipe = allRecipes().find(name);
    if (!recipe) return {nullptr, cairo_surface_destroy};
    return {decodePngBytes(recipe->make()), cairo_surface_destroy};
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4);
}
int alpha(cairo_surface_t* s, int x, int y) {
    return static_cast<int>(pixel(s, x, y) >> 24);
}

// A design point on the bride's pictures, as a pixel (y down).
struct Px {
    int x, y;
};
Px onBride(bride::Point design) {
    return {static_cast<int>(design.x - (ms::kBride.x - ms::kBrideW / 2.0)),
            static_cast<int>((ms::kBride.y + ms::kBrideH / 2.0) - design.y)};
}

TEST(TitlePictures, TheClosedEyesCoverTheOpenOnesAndNothingElse) {
    Surface open = decode("Main_Screen_Char.png");
    Surface shut = decode("main_char_Eb.png");
    ASSERT_TRUE(open && shut);
    ASSERT_EQ(cairo_image_surface_get_width(open.get()), ms::kBrideW);
    ASSERT_EQ(cairo_image_surface_get_width(shut.get()), ms::kBrideW);
    ASSERT_EQ(cairo_image_surface_get_height(shut.get()), ms::kBrideH);

    const bride::Placement place = title_bride::placement();
    const bride::Box left = place.map(bride::bounds(bride::Feature::leftEye)).grown(14);
    const bride::Box right = place.map(bride::bounds(bride::Feature::rightEye)).grown(14);
    for (const bride::Box& eye : {left, right}) {
        const Px c = onBride(eye.centre());
        EXPECT_GT(alpha(shut.get(), c.x, c.y), 250);
        // Open, the middle of the eye is the dark iris, not skin.
        const uint32_t iris = pixel(open.get(), c.x, c.y);
        EXPECT_LT(((iris >> 16) & 0xff) + ((iris >> 8) & 0xff) + (iris & 0xff), 300u);
    }
    auto inEye = [&](int x, int y) {
        for (const bride::Box& eye : {left, right}) {
            const Px lo = onBride({eye.x0, eye.y1}), hi = onBride({eye.x1, eye.y0});
            if (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y) return true;
        }
        return false;
    };
    int stray = 0;
    for (int y = 0; y < ms::kBrideH; ++y)
        for (int x = 0; x < ms::kBrideW; ++x)
            if (alpha(shut.get(), x, y) > 0 && !inEye(x, y)) ++stray;
    EXPECT_EQ(stray, 0);
}

TEST(TitlePictures, TheBadgesWindowShowsTheIconBehindIt) {
    Surface badge = decode("moreGame_btn.png");
    Surface icon = decode("icon10.png");
    ASSERT_TRUE(badge && icon);
    EXPECT_EQ(cairo_image_surface_get_width(badge.get()), ms::kBadgeW);
    EXPECT_EQ(cairo_image_surface_get_height(badge.get()), ms::kBadgeH);
    const int cx = static_cast<int>(ms::kBadgeIcon.x);
    const int cy = static_cast<int>(ms::kBadgeH - ms::kBadgeIcon.y);
    const int r = static_cast<int>(ms::kBadgeWindowRadius);
    // Clear inside the window (but for the frame's soft shadow at its rim),
    // gold just outside it.
    EXPECT_EQ(alpha(badge.get(), cx, cy), 0);
    EXPECT_EQ(alpha(badge.get(), cx - r / 2, cy + r / 2), 0);
    EXPECT_LT(alpha(badge.get(), cx + r - 4, cy), 64);
    EXPECT_EQ(alpha(badge.get(), cx + r + 8, cy), 255);
    // The icon fills the window (its centre lands on the window's centre).
    const int ic = ms::kIconSize / 2;
    for (int d : {0, r - 6}) {
        EXPECT_EQ(alpha(icon.get(), ic + d, ic), 255);
        EXPECT_EQ(alpha(icon.get(), ic, ic - d), 255);
    }
}

TEST(TitlePictures, ThePosterCloseButtonSitsOnEachPoster) {
    for (const app_settings::PromotedGame& game : app_settings::kPromotedGames) {
        SCOPED_TRACE(game.poster);
        Surface poster = decode(game.poster);
        ASSERT_TRUE(poster);
        EXPECT_EQ(cairo_image_surface_get_width(poster.get()), ms::kPosterW);
        EXPECT_EQ(cairo_image_surface_get_height(poster.get()), ms::kPosterH);
        const int x = static_cast<int>(ms::kPosterClose.x);
        const int y = static_cast<int>(ms::kPosterH - ms::kPosterClose.y);
        // Its middle and most of it; a corner may hang over the poster's
        // rounded corner.
        const int reach = ms::kCloseSize / 3;
        for (auto [dx, dy] : {std::pair{0, 0}, {-reach, 0}, {reach, 0}, {0, -reach}, {0, reach}})
            EXPECT_EQ(alpha(poster.get(), x + dx, y + dy), 255);
    }
}

}  // namespace
