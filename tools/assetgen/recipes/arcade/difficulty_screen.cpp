// The difficulty screen's play button: a round jewel whose middle the turning
// colour wheel ("ColorCircle_%d.png" at scale 0.48) leaves open for a play sign.
#include <cmath>
#include <numbers>

#include "scenes/arcade/zazodo_davudi_layout.h"
#include "tools/assetgen/recipes/arcade/arcade_art.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kButton = 330;
// The wheel sits on the button at this scale; its hole is what shows the sign.
constexpr double kWheelScale = 0.48;

void drawPlayButton(cairo_t* cr) {
    const double c = kButton / 2.0, r = kButton / 2.0 - 10;
    const PathFn disc = arcade_art::discPath(c, c, r);
    dropShadow(cr, disc, 0, 7, 10);
    disc(cr);
    fillRadial(cr, c - 40, c - 50, r * 1.5, palette::cream, palette::marigold.lighter(0.2));
    setColor(cr, palette::deepGold);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A scalloped golden frame round the wheel.
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        cairo_arc(cr, c + std::cos(a) * (r - 16), c + std::sin(a) * (r - 16), 7, 0, 2 * kPi);
        fillOutlined(cr, i % 2 ? palette::rani : palette::gold, 1.5);
    }
    const double hole = zazodo_davudi::kRingInner * kWheelScale;
    cairo_arc(cr, c, c, hole, 0, 2 * kPi);
    fillOutlined(cr, palette::white, palette::deepGold, 3);
    // The play sign, nudged right so it looks centred.
    const double s = hole * 0.62;
    cairo_move_to(cr, c - s * 0.55, c - s);
    cairo_line_to(cr, c + s, c);
    cairo_line_to(cr, c - s * 0.55, c + s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::rani, outlineFor(palette::rani), 3);
    glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
}

}  // namespace

ASSETGEN_SCENE(addDifficultyScreen) {
    addPicture(registry, "UIPlayBtn.png", kButton, kButton, drawPlayButton);
}

}  // namespace assetgen
