// The title screen's bride, drawn from the bride figure model.
#include "tools/assetgen/recipes/menus/title_bride.h"

#include <cmath>
#include <numbers>

#include "scenes/menus/main_screen_layout.h"
#include "tools/assetgen/style.h"

namespace assetgen::title_bride {

namespace {

namespace ms = main_screen;
using bride::Feature;
using bride::Point;
// Draws the title bride in two coordinate systems. The veil, figure and jewellery are in the bride
// model's space with y up, and bride::layer maps them into the picture through placement() and
// centre(). The sill is drawn afterwards in plain pixels with y down, so it covers the lower part
// of the figure. The closed eyes go through the same layer call with the same look but get no
// sill. Ornaments hang from the model's anchors and bounds, so they follow the figure if it
// changes.
constexpr double kPi = std::numbers::pi;

// Shared by the whole figure and the closed eyes, so that the two pictures agree.
const bride::Look kLook{};
const bride::Dress kDress{palette::rani.darker(0.1), palette::gold, false};

// A bridal dupatta over the head and shoulders, behind everything else: red
// with a gold border and gold dots, model space (y up).
void drawVeil(cairo_t* cr) {
    const bride::Box hair = bride::bounds(Feature::backHair);
    const double mid = (hair.x0 + hair.x1) / 2;
    // Both sides mirror each other about the hair's middle: 60 beyond the hair at the hem, y 130,
    // meeting 44 above its top. It is a function because the path is needed three times, and a
    // stroke or clip uses it up.
    auto veil = [&](cairo_t* c) {
        cairo_move_to(c, hair.x0 - 60, 130);
        cairo_curve_to(c, hair.x0 - 70, 500, hair.x0 - 20, hair.y1 + 40, mid, hair.y1 + 44);
        cairo_curve_to(c, hair.x1 + 20, hair.y1 + 40, hair.x1 + 70, 500, hair.x1 + 60, 130);
        cairo_close_path(c);
    };
    veil(cr);
    fillLinear(cr, 0, hair.y1 + 44, 0, 130, palette::rani.lighter(0.05), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // A thin dark line along the middle of the gold border: 3 wide on 14 leaves 5.5 of gold on
    // either side.
    veil(cr);
    setColor(cr, palette::maroon.withAlpha(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stars are scattered over a rectangle wider than the veil's upper part, so the clip cuts
    // off those outside it. The restore below lifts the clip again.
    veil(cr);
    cairo_clip(cr);
    Jitter j(61);
    for (int i = 0; i < 70; ++i) {
        const double x = j.range(hair.x0 - 60, hair.x1 + 60), y = j.range(140, hair.y1 + 40);
        starPath(cr, x, y, 4, 6, 2.4);
    }
    // The 70 stars form one path with one fill, so where two overlap the translucent gold does not
    // build up.
    setColor(cr, palette::gold.withAlpha(0.8));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawJewellery(cairo_t* cr) {
    const Color gold = palette::gold, goldLine = outlineFor(palette::deepGold);
    // Maang tikka: a chain down the parting to a pendant on the forehead.
    const Point parting = bride::anchor(Feature::parting);
    const Point forehead = bride::anchor(Feature::forehead);
    // The chain ends 20 above the forehead anchor. The pendant, centred at +8 with radius 14,
    // reaches up to +22 and so covers that end; it has to be drawn after the chain.
    cairo_move_to(cr, parting.x, parting.y + 10);
    cairo_curve_to(cr, parting.x + 6, parting.y - 30, forehead.x - 4, forehead.y + 50, forehead.x,
                   forehead.y + 20);
    setColor(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, Point{forehead.x, forehead.y + 8}, 14);
    fillOutlined(cr, gold, goldLine, 3);
    circle(cr, Point{forehead.x, forehead.y + 8}, 6);
    setColor(cr, palette::rani);
    cairo_fill(cr);
    circle(cr, Point{forehead.x, forehead.y - 12}, 6);
    fillOutlined(cr, palette::white, goldLine, 2);
    // Jhumkas: little golden bells under the ear lobes.
    for (Feature ear : {Feature::leftEar, Feature::rightEar}) {
        const Point e = bride::anchor(ear);
        circle(cr, e, 8);
        fillOutlined(cr, gold, goldLine, 2);
        // The bell's rim is 36 wide at 44 below the lobe. A cubic curve stops short of its control
        // points, so the dome peaks at -44 + 0.75 * 34 = -18.5, not at -10.
        cairo_move_to(cr, e.x - 18, e.y - 44);
        cairo_curve_to(cr, e.x - 18, e.y - 10, e.x + 18, e.y - 10, e.x + 18, e.y - 44);
        cairo_close_path(cr);
        fillOutlined(cr, gold, goldLine, 2.5);
        for (int k = -1; k <= 1; ++k) circle(cr, Point{e.x + k * 11, e.y - 50}, 4);
        setColor(cr, palette::rani);
        cairo_fill(cr);
    }
    // The nath: a big ring from the nostril with a chain up to the ear.
    const Point ring = bride::anchor(Feature::noseRing);
    // cairo_arc joins itself to a current point with a line, so the path must be empty here. The
    // ring runs from 27 to 342 degrees and leaves a 45 degree gap on its right.
    cairo_new_path(cr);
    cairo_arc(cr, ring.x - 14, ring.y - 12, 22, kPi * 0.15, kPi * 1.9);
    setColor(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, Point{ring.x - 30, ring.y - 28}, 5);
    setColor(cr, palette::rani);
    cairo_fill(cr);
    const Point ear = bride::anchor(Feature::leftEar);
    cairo_move_to(cr, ring.x - 34, ring.y - 6);
    cairo_curve_to(cr, ring.x - 80, ring.y - 40, ear.x + 40, ear.y - 20, ear.x + 10, ear.y + 20);
    // Dashes of 1 with round caps at width 4 become beads 5 long, and the gap of 6 shrinks to 2.
    const double dots[] = {1, 6};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, gold);
    cairo_stroke(cr);
    // The dash pattern stays set on the context; without this reset the necklace would be dotted
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A layered necklace with drops.
    const Point neck = bride::anchor(Feature::neck);
    for (int layerIndex = 0; layerIndex < 2; ++layerIndex) {
        // The second strand hangs lower and wider. At mid-curve the y offset is 0.25 * 10 - 0.75 *
        // sag, so the strands reach -27.5 and -53 from the neck.
        const double sag = 40 + layerIndex * 34, half = 70 + layerIndex * 22;
        cairo_move_to(cr, neck.x - half, neck.y + 10);
        cairo_curve_to(cr, neck.x - half * 0.6, neck.y - sag, neck.x + half * 0.6, neck.y - sag,
                       neck.x + half, neck.y + 10);
        setColor(cr, gold);
        cairo_set_line_width(cr, 10 - layerIndex * 2);
        cairo_stroke(cr);
        for (int k = -3; k <= 3; ++k) {
            // Evaluates the strand's own cubic at seven values of t from 0 to 1, so the drops sit
            // on it. These control points must stay equal to those in cairo_curve_to above. For k
            // = 0 on the first strand the drop lands at neck.y - 27.5 - 8.
            const double t = (k + 3) / 6.0, u = 1 - t;
            const double x = u * u * u * (neck.x - half) + 3 * u * u * t * (neck.x - half * 0.6) +
                             3 * u * t * t * (neck.x + half * 0.6) + t * t * t * (neck.x + half);
            const double y = u * u * u * (neck.y + 10) + 3 * u * u * t * (neck.y - sag) +
                             3 * u * t * t * (neck.y - sag) + t * t * t * (neck.y + 10);
            circle(cr, Point{x, y - 8}, layerIndex ? 6 : 5);
            // For negative odd k the remainder is -1, which still counts as true, so the colours
            // are symmetric about the middle drop.
            fillOutlined(cr, k % 2 ? palette::rani : palette::leaf, goldLine, 1.5);
        }
    }
    circle(cr, Point{neck.x, neck.y - 100}, 16);
    fillOutlined(cr, gold, goldLine, 3);
    circle(cr, Point{neck.x, neck.y - 100}, 7);
    setColor(cr, palette::rani);
    cairo_fill(cr);
}

void drawFigure(cairo_t* cr) {
    drawVeil(cr);
    bride::drawWhole(cr, kLook, kDress, bride::HairStyle::bun);
    drawJewellery(cr);
}

// The carved sill she leans over, in the picture's pixels (y down): gold and
// maroon with a marigold garland along it.
void drawSill(cairo_t* cr) {
    const double w = ms::kBrideW, h = ms::kBrideH;
    // The picture's middle is at kBride, and design y runs up while pixels run down. If the sill's
    // top were 200 below kBride.y in an 800 high picture, top would be 400 + 200 = 600.
    const double top = h / 2 + (ms::kBride.y - ms::kBrideSillTop);
    auto sill = [&](cairo_t* c) { roundedRect(c, 6, top, w - 12, h - top - 4, 18); };
    dropShadow(cr, sill, 0, -6, 14, palette::ink.withAlpha(0.4));
    sill(cr);
    fillLinear(cr, 0, top, 0, h, palette::maroon.lighter(0.12), palette::maroon.darker(0.2));
    setColor(cr, outlineFor(palette::maroon));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The ledge starts 8 above the panel and is drawn after it, hiding the panel's upper edge and
    // corners.
    roundedRect(cr, 0, top - 8, w, 34, 14);
    fillLinear(cr, 0, top - 8, 0, top + 26, palette::gold.lighter(0.3), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Carved arches with jali dots.
    for (int i = 0; i < 5; ++i) {
        // Spreads five arches evenly, with the first centre at 56 and the last at w - 56 for any
        // width.
        const double cx = 56 + i * (w - 112) / 4, y0 = top + 60, y1 = h - 22;
        cairo_move_to(cr, cx - 34, y1);
        cairo_line_to(cr, cx - 34, y0 + 30);
        cairo_curve_to(cr, cx - 34, y0 + 6, cx - 6, y0, cx, y0 - 10);
        cairo_curve_to(cr, cx + 6, y0, cx + 34, y0 + 6, cx + 34, y0 + 30);
        cairo_line_to(cr, cx + 34, y1);
        cairo_close_path(cr);
        fillOutlined(cr, palette::maroon.darker(0.3), palette::gold, 3);
        for (int r = 0; r < 4; ++r)
            for (int c = -1; c <= 1; ++c) {
                // Starts a fresh subpath; otherwise cairo_arc would link neighbouring dots with
                // straight edges.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + c * 16, y0 + 36 + r * 26, 4.5, 0, 2 * kPi);
            }
        setColor(cr, palette::gold.withAlpha(0.75));
        cairo_fill(cr);
    }
    garlandSwag(cr, 10, top + 20, w / 2, top + 20, 40, 14, 7);
    garlandSwag(cr, w / 2, top + 20, w - 10, top + 20, 40, 14, 8);
    // Rosettes cover both ends of the garlands and the place where the two meet, so they come
    // last.
    for (double x : {10.0, w / 2, w - 10}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, top + 20, 13, 0, 2 * kPi);
        fillOutlined(cr, palette::rani, 2.5);
    }
}

}  // namespace

bride::Placement placement() {
    return bride::Placement{
        {376, 462}, {ms::kBrideFigureAt.x, ms::kBrideFigureAt.y}, ms::kBrideFigureScale, 1};
}

Point centre() {
    return {ms::kBride.x, ms::kBride.y};
}

void drawBride(cairo_t* cr) {
    // bride::layer returns a drawing function, which is called here at once. The sill must follow
    // it to stand in front of her.
    bride::layer(placement(), centre(), ms::kBrideW, ms::kBrideH, drawFigure)(cr);
    drawSill(cr);
}

void drawClosedEyes(cairo_t* cr) {
    // The lambda supplies kLook, because the layer's drawing function takes just the context.
    bride::layer(placement(), centre(), ms::kBrideW, ms::kBrideH,
                 [](cairo_t* c) { bride::drawClosedEyes(c, kLook); })(cr);
}

}  // namespace assetgen::title_bride
