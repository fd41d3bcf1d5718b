// The makeup's and the dress-ups' layers line up: each picture, placed where
// its scene puts it, lands on the bride's or the groom's feature it is for,
// at both of the bride's sizes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/wedding/bride_dressup_layout.h"
#include "scenes/wedding/groom_dressup_layout.h"
#include "scenes/wedding/makeup_layout.h"
#include "tests/support/png_bytes.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/figures/bride_standing.h"
#include "tools/assetgen/figures/groom.h"
#include "tools/assetgen/recipes/wedding/makeup_figure.h"
#include "tools/assetgen/registry.h"

using namespace assetgen;
using bride::Feature;

namespace {

// One generated picture with its centre on a design point.
class Placed {
  public:
    // Runs the named recipe and decodes its PNG in memory, so the tests read what the generator
    // makes now and need no output folder. An unknown name throws, which fails the test with that
    // name in the message instead of calling through a null recipe.
    Placed(const std::string& name, engine::Vec2 centre) : cx_(centre.x), cy_(centre.y) {
        const Recipe* r = allRecipes().find(name);
        if (!r) throw std::runtime_error("no recipe for " + name);
        png_ = r->make();
        surface_.reset(decodePngBytes(png_));
    }
    int alphaAt(double x, double y) const {
        cairo_surface_t* s = surface_.get();
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Design y grows upward and picture rows grow downward, so y is subtracted from the centre
        // while x is not. A 100 by 60 picture centred on (200, 300) holds the design point (210,
        // 320) at column 10 + 50 = 60 and row -20 + 30 = 10.
        const int px = static_cast<int>(x - cx_ + w / 2.0);
        const int py = static_cast<int>(cy_ - y + h / 2.0);
        // Outside the picture counts as transparent. A check for 0 therefore also holds where the
        // picture does not reach, while a check for 255 needs a real pixel.
        if (px < 0 || py < 0 || px >= w || py >= h) return 0;
        // Rows lie a stride apart, which may be more than four bytes times the width, so the row
        // is found in bytes before it is indexed in pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
        // Cairo's ARGB32 pixel is a 32-bit number in the machine's own byte order with alpha in
        // the top eight bits, so the shift works on any machine: 0x80402010 gives 0x80, or 128.
        return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[px] >> 24);
    }
    int alphaAt(bride::Point p) const { return alphaAt(p.x, p.y); }
    int alphaAt(groom::Point p) const { return alphaAt(p.x, p.y); }

  private:
    double cx_, cy_;
    Bytes png_;
    // The deleter is a plain function pointer, so it has to be supplied here; the pointer starts
    // null and the constructor's reset hands it the surface to destroy.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{
        nullptr, cairo_surface_destroy};
};

// One scene's row of test data: the placement that maps the bride's model into the scene, then
// each picture with the design point its centre goes on. Both scenes pass through the same checks.
struct Scene {
    const char* name;
    bride::Placement placement;
    // Part pictures and their positions in this scene.
    const char* face;
    engine::Vec2 facePos;
    const char* eyeBalls;
    engine::Vec2 eyeBallsPos;
    const char* lips;
    engine::Vec2 lipsPos;
    const char* earrings;
    engine::Vec2 earringsPos;
    const char* hair;
    engine::Vec2 hairPos;
    const char* necklace;
    engine::Vec2 necklacePos;
};

}  // namespace

TEST(DressupLayers, BridePartsLandOnHerFeaturesInTheMakeupAndTheDressup) {
    using M = makeup_layout::Part;
    using D = bride_dressup_layout::Part;
    const auto& mk = makeup_layout::kParts;
    const auto& dr = bride_dressup_layout::kParts;
    // The face picture's name comes from the layout table itself. For the other parts one picture
    // is named here and placed at the position its table gives for that part.
    const Scene scenes[] = {
        {"makeup", makeup_figure::placement(), mk[M::kFace].start, mk[M::kFace].position,
         "Makup_used_Eyeball_4.png", mk[M::kEyeballs].position, "Makup_used_lips_2.png",
         mk[M::kLips].position, "Makup_used_Earring_3.png", mk[M::kEarrings].position,
         "Makup_used_hair_11.png", mk[M::kHair].position, "Makup_used_Necklace_1.png",
         mk[M::kNecklace].position},
        {"dress-up", makeup_figure::dressupPlacement(), dr[D::kFace].start, dr[D::kFace].position,
         "Dressp_used_Eyeball_4.png", dr[D::kEyeballs].position, "Dressp_used_Lips_2.png",
         dr[D::kLips].position, "Dressp_used_Eyering_3.png", dr[D::kEarrings].position,
         "Dressup_hair_D.png", dr[D::kHair].position, "Dressp_used_Necklace_1.png",
         dr[D::kNecklace].position},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        // Takes a feature from the model's own coordinates to this scene's, so one set of anchors
        // serves both sizes.
        auto on = [&](Feature f) { return s.placement.map(bride::anchor(f)); };
        const Placed face(s.face, s.facePos), eyes(s.eyeBalls, s.eyeBallsPos),
            lips(s.lips, s.lipsPos), earrings(s.earrings, s.earringsPos), hair(s.hair, s.hairPos),
            necklace(s.necklace, s.necklacePos);
        for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
            EXPECT_EQ(face.alphaAt(on(eye)), 0) << "the face is open over the eye";
            EXPECT_EQ(eyes.alphaAt(on(eye)), 255);
        }
        EXPECT_EQ(face.alphaAt(on(Feature::nose)), 255);
        EXPECT_EQ(lips.alphaAt(on(Feature::mouth)), 255);
        // Together with the check at the mouth this rules out a picture that is simply opaque all
        // over.
        EXPECT_EQ(lips.alphaAt(on(Feature::nose)), 0);
        // The earrings hang from both lobes, the hair frames the face without
        // covering it, the necklace lies below the neck.
        EXPECT_EQ(earrings.alphaAt(on(Feature::leftEar)), 255);
        EXPECT_EQ(earrings.alphaAt(on(Feature::rightEar)), 255);
        EXPECT_EQ(hair.alphaAt(on(Feature::leftCheek)), 0);
        EXPECT_EQ(hair.alphaAt(on(Feature::mouth)), 0);
        EXPECT_EQ(hair.alphaAt(s.placement.map(bride::Point{379, 800})), 255);
        const bride::Point neck = on(Feature::neck);
        EXPECT_EQ(necklace.alphaAt(on(Feature::mouth)), 0);
        bool below = false;
        // Walks straight down from the neck one design unit at a time, as far as 120 model units;
        // at a scale of 0.5 that is 60 steps. One opaque pixel is enough, so the necklace may hang
        // at any height in that stretch.
        for (double dy = 0; dy < 120 * s.placement.scale; dy += 1)
            below = below || necklace.alphaAt(neck.x, neck.y - dy) == 255;
        EXPECT_TRUE(below);
    }
}

TEST(DressupLayers, TheBridesOutfitCoversHerFromShoulderToHem) {
    using D = bride_dressup_layout::Part;
    const auto& dr = bride_dressup_layout::kParts;
    const bride::Placement at = makeup_figure::dressupPlacement();
    // Both dresses are placed at the same table position, so each must be cut to fit that one
    // point.
    for (const char* dress : {"DressUp_1_Body.png", "Dressp_used_Dress_7.png"}) {
        SCOPED_TRACE(dress);
        const Placed outfit(dress, dr[D::kDress].position);
        // Heights in the model's coordinates, from the top down, all on the line x = 379. The
        // placement maps them to the scene, so they hold if the scene's scale changes.
        for (double y : {200.0, 0.0, -600.0, -1250.0})
            EXPECT_EQ(outfit.alphaAt(at.map(bride::Point{379, y})), 255) << y;
    }
    // Her hands show below the blouse, beside the skirt.
    const Placed skin("body.png", dr[D::kBody].position);
    EXPECT_EQ(skin.alphaAt(at.map(bride::standing::kLeftHand)), 255);
    EXPECT_EQ(skin.alphaAt(at.map(bride::standing::kRightHand)), 255);
}

TEST(DressupLayers, TheGroomsClothesFitHim) {
    using namespace groom_dressup_layout;
    // The model is built outward from where the scene puts the blink, so every anchor below
    // depends on kBlink. Moving that point without moving the clothes and the face makes these
    // checks fail.
    const groom::Model m =
        groom::Model::withEyesAt({kBlink.x, kBlink.y}, 0.93, groom::Pose::Standing);
    const Placed face("Boy_Face.png", kFace), blink("Boy_dressup_Eb.png", kBlink);
    // The index into kWorn picks the kind of clothing: 0 for the dress, 1 for the necklace, 2 for
    // the sehra.
    const Placed dress("main_Dressup_3.png", kWorn[0]), necklace("main_Necklace_4.png", kWorn[1]),
        sehra("main_sehra_5.png", kWorn[2]);
    for (groom::Feature eye : {groom::Feature::LeftEye, groom::Feature::RightEye}) {
        EXPECT_EQ(face.alphaAt(m.anchor(eye)), 255);
        EXPECT_EQ(blink.alphaAt(m.anchor(eye)), 255);
        EXPECT_EQ(sehra.alphaAt(m.anchor(eye)), 0) << "the sehra leaves his eyes clear";
        EXPECT_EQ(dress.alphaAt(m.anchor(eye)), 0);
    }
    EXPECT_EQ(dress.alphaAt(m.anchor(groom::Feature::Waist)), 255);
    EXPECT_EQ(dress.alphaAt(m.anchor(groom::Feature::LeftKnee)), 255);
    EXPECT_EQ(sehra.alphaAt(m.anchor(groom::Feature::Crown)), 255);
    EXPECT_EQ(necklace.alphaAt(m.anchor(groom::Feature::Mouth)), 0);
    bool onChest = false;
    const groom::Point chest = m.anchor(groom::Feature::Chest);
    // Searches 40 units to either side of the chest anchor, since the necklace need only cross the
    // line somewhere near it.
    for (double dy = -40; dy < 40; dy += 1)
        onChest = onChest || necklace.alphaAt(chest.x, chest.y + dy) == 255;
    EXPECT_TRUE(onChest);
}
