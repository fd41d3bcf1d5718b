// The spa girl: the bride model cut into the layers the spa stacks, each
// centred where the scene places it, so together they make one face.
#include <algorithm>
#include <cmath>

#include "scenes/wedding/spa_view_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/wedding/spa_pictures.h"

namespace assetgen {

namespace {

using bride::Box;
using bride::Feature;

// Cuts the bride model into the girl's layers and supplies the two helpers that register spa
// pictures. addSpaLayer sends the box and the drawing through the same spaPlacement, while the
// picture is centred on the layer's own scene position; that shared placement is what makes
// separate layers line up when stacked. Boxes spanning several features are joined here by taking
// the outermost edges. addSquashedPicture serves pictures that are not cut from the model and
// stretches them against the spa's squeeze.
Box unite(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Eyeballs and lashes are drawn as pairs, so their layers need one box round both eyes.
const Box kEyes = unite(bride::bounds(Feature::leftEye), bride::bounds(Feature::rightEye));
const Box kHeadAndEars = unite(bride::bounds(Feature::head), Box{140, 440, 618, 600});

}  // namespace

void addSpaLayer(Registry& registry, std::string name, spa_layout::Point centre, Box modelBox,
                 std::function<void(cairo_t*)> inModel) {
    const bride::Placement spa = bride::spaPlacement();
    const bride::Point c{centre.x, centre.y};
    // The size is measured from c, not from the middle of the box. A mapped box from 80 to 150
    // about a centre of 100 needs 50 on both sides, so 100 and not 70.
    const bride::PictureSize size = bride::sizeToHold(spa.map(modelBox), c);
    addPicture(registry, std::move(name), size.w, size.h,
               bride::layer(spa, c, size.w, size.h, std::move(inModel)));
}

void addSquashedPicture(Registry& registry, std::string name, int w, int h,
                        std::function<void(cairo_t*)> draw) {
    const double stretch = 1 / spa_layout::kLayerSqueeze;
    const int tall = static_cast<int>(std::lround(h * stretch));
    addPicture(registry, std::move(name), w, tall, [draw = std::move(draw), stretch](cairo_t* cr) {
        cairo_save(cr);
        // Stretches y alone, so a circle in draw comes out as a tall ellipse that the squeeze
        // makes round again. A height of 32 gives a file 40 tall.
        cairo_scale(cr, 1, stretch);
        draw(cr);
        cairo_restore(cr);
    });
}

ASSETGEN_SCENE(addSpaGirl) {
    using namespace spa_layout;
    const bride::Look look = spaLook();
    // Painted back to front: the skin covers the back hair, and the eye whites go on the skin.
    addSpaLayer(registry, "char_whight_Part.png", kWhitePart,
                unite(bride::bounds(Feature::backHair), bride::bounds(Feature::head)).grown(6),
                [look](cairo_t* cr) {
                    bride::drawBackHair(cr, look);
                    bride::drawHeadSkin(cr, look);
                    bride::drawEyeWhites(cr);
                });
    addSpaLayer(registry, "spa_EyeBall.png", kEyeBall, kEyes.grown(4),
                [look](cairo_t* cr) { bride::drawEyeBalls(cr, look); });
    addSpaLayer(registry, "spa_BOdy.png", kBody, bride::bounds(Feature::body).grown(4),
                [look](cairo_t* cr) { bride::drawBody(cr, look, bride::Dress{}); });
    addSpaLayer(registry, "Spa_Character_1.png", kCharacter, kHeadAndEars.grown(6),
                [look](cairo_t* cr) { bride::drawFace(cr, look, true); });
    addSpaLayer(registry, "Spa_Character_1_Eye-Lash.png", kLashes, kEyes.grown(34),
                [look](cairo_t* cr) { bride::drawLashes(cr, look); });
    addSpaLayer(registry, "Spa_Character_1_lips.png", kLips, bride::bounds(Feature::mouth).grown(8),
                [look](cairo_t* cr) { bride::drawLips(cr, look.lips); });
    addSpaLayer(registry, "Spa_Character_1_hair11.png", kHair,
                bride::bounds(Feature::frontHair).grown(6),
                [look](cairo_t* cr) { bride::drawFrontHair(cr, look); });
}

}  // namespace assetgen
