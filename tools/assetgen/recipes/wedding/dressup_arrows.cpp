// The tall thumbnail tray and the up and down arrows that the makeup and
// both dress-ups share.
#include "scenes/wedding/groom_dressup_layout.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/style.h"

namespace assetgen {

ASSETGEN_SCENE(addDressupArrows) {
    using namespace groom_dressup_layout;
    addPicture(registry, "Boy_dressup_Panel.png", kPanelW, kPanelH,
               dressup::tray(kPanelW, kPanelH, palette::peacock, kPanelRightMargin));
    addPicture(registry, "boy_Up.png", kArrowSize, kArrowSize,
               dressup::arrowButton(kArrowSize, 0, palette::saffron));
    addPicture(registry, "boy_Down.png", kArrowSize, kArrowSize,
               dressup::arrowButton(kArrowSize, 180, palette::saffron));
}

}  // namespace assetgen
