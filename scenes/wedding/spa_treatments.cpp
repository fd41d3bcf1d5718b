/*
 * Holds the rules by which the spa tools treat the face: what a finger move or a frame does, when
 * a treatment is done and how things are put back. The table at the end ties thirteen tool kinds
 * to their pictures and functions, and spa::toolKind() looks them up. The functions keep no state
 * of their own; they change the sprites and counters of the Spa_View passed in and report the end
 * through completeTreatment, or checkcucumberset for the slices. Scale or opacity tells whether a
 * marker, drop, pimple or hair is still to be dealt with.
 */
#include "scenes/wedding/spa_treatments.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/touch.h"
#include "scenes/wedding/spa_view.h"
#include "scenes/wedding/spa_view_layout.h"

using namespace spa_layout;

namespace {

// The size is the full side, not half of it: centre (100, 200) and size 40 give x 80 to 120 and y
// 180 to 220.
engine::Rect boxAround(engine::Vec2 c, float size) {
    return {c.x - size / 2, c.y - size / 2, size, size};
}

// Bounding boxes are in the space of each node's parent, so the two nodes must share a parent for
// the answer to mean anything.
bool overlaps(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace

// Each treatment reaches into the scene it treats; the scene keeps the nodes
// and the counts, the treatments only the rules.
struct SpaTreatments {
    // Puts the proxy where the tool in hand tests, relative to the finger.
    static void placeProxy(Spa_View& v) {
        // v.toolKind must be a kind from the table, or the lookup throws. Treatments that test the
        // proxy call this first, so that they test the current touch and not the last one.
        const Point offset = spa::toolKind(v.toolKind).proxyOffset.inUse;
        v.hitProxy->setPosition(v.touchPoint.x + offset.x, v.touchPoint.y + offset.y);
    }

    // ---- scrub: the foam (kind 1) and the mask brush (kind 4) ----------------
    static void scrubMove(Spa_View& v, const engine::Touch& touch) {
        v.playGuarded(spa::kScrubSound, spa::kScrubSoundSeconds);
        // Design space, as the canvas is: one stamp per point of travel, so a
        // fast stroke leaves no gaps.
        const engine::Vec2 current = touch.getLocation(), previous = touch.getPreviousLocation();
        const engine::Vec2 offset = v.toolKind == spa::kFoam
                                        ? engine::Vec2(kFoamStampOffset.x, kFoamStampOffset.y)
                                        : engine::Vec2(kMaskStampOffset.x, kMaskStampOffset.y);
        const float d = current.distance(previous);
        v.snapshotCanvas->begin();
        // Stamps run from the new point back towards the old one: a move of 3 points stamps at 0,
        // 1 and 2 points back. With no travel the loop does not run, so i / d never divides by
        // zero.
        for (float i = 0; i < d; i += 1) {
            v.eraserBrush->setPosition(current + (previous - current) * (i / d) + offset);
            v.snapshotCanvas->draw(v.eraserBrush);
        }
        v.snapshotCanvas->end();

        // The brush was left at the last stamp, so the box stands near the old end of this stroke,
        // offset included.
        const engine::Rect box = boxAround(v.eraserBrush->getPosition(), kMarkerBox);
        for (engine::Sprite* marker : v.markers) {
            // Scale 1 means not covered yet. Setting it to 0 lets a marker count only once,
            // however often the brush passes.
            if (!box.containsPoint(marker->getPosition()) || marker->getScale() != 1) continue;
            marker->setScale(0);
            if (++v.coveredMarkers == static_cast<int>(v.markers.size())) {
                v.completeTreatment(v.toolKind);
                return;
            }
        }
    }

    static void scrubCleanup(Spa_View& v, int kind) {
        // Showing the markers again and zeroing the count below belong together: coveredMarkers
        // has to match the markers at scale 0, or the next scrub would end at the wrong time.
        for (engine::Sprite* m : v.markers) m->setScale(1);
        (kind == spa::kFoam ? v.dirt : v.injury)->setScale(0);
        v.coveredMarkers = 0;
        // The whole foam or mask now shows, and stays until it is rinsed.
        v.clearSnapshot();
        v.toolInHand->removeFromParent();
        v.toolInHand = nullptr;
        (kind == spa::kFoam ? v.foamOverlay : v.maskOverlay)->setScale(1);
        v.toolKind = spa::kNoTool;
        v.stopAllActions();
        v.stopTreatmentSound();
    }

    // ---- rinse: the shower over the foam (kind 3) or the mask (kind 6) -------
    static engine::Sprite* rinseTarget(Spa_View& v) {
        return v.toolKind == spa::kFoamRinse ? v.foam : v.maskLayer;
    }

    // Whether the spray is on a showing target; if so it fades a step.
    static bool rinseStep(Spa_View& v) {
        placeProxy(v);
        engine::Sprite* target = rinseTarget(v);
        // A hidden target ends the rinse for good, since rinseCleanup hides it; until it is shown
        // again, further moves and frames do nothing.
        if (!target->isVisible() || !overlaps(v.hitProxy, target)) return false;
        // One step per move or frame: from 255 it takes 250 steps to reach 5, where both callers
        // finish. The floor at 0 keeps the cast from wrapping round to 255.
        target->setOpacity(static_cast<uint8_t>(std::max(0, target->getOpacity() - 1)));
        return true;
    }

    static void rinseMove(Spa_View& v, const engine::Touch&) {
        v.playGuarded(spa::kShowerSound, spa::kShowerSoundSeconds);
        if (rinseStep(v) && rinseTarget(v)->getOpacity() <= 5) v.completeTreatment(v.toolKind);
    }

    // A finger held still rinses too, and its rinse counts as much as a moving
    // one: the face is clean either way.
    static void rinseFrame(Spa_View& v) {
        if (!rinseStep(v)) return;
        // The drops come up 5 a frame while the target loses 1, so from 0 they are full after 51
        // frames spent on the target.
        for (engine::Sprite* drop : v.waterDrops)
            drop->setOpacity(static_cast<uint8_t>(std::min(255, drop->getOpacity() + 5)));
        if (rinseTarget(v)->getOpacity() > 5) return;
        for (engine::Sprite* drop : v.waterDrops) drop->setOpacity(255);
        v.completeTreatment(v.toolKind);
    }

    static void rinseCleanup(Spa_View& v, int kind) {
        for (engine::Sprite* m : v.markers) m->setScale(1);
        v.snapshotTaken = false;
        // Goes by the kind passed in, where rinseTarget goes by the tool in hand, so the right
        // layer is reset even if v.toolKind has changed. Opacity returns to 255 for the next time
        // the layer is shown.
        engine::Sprite* target = kind == spa::kFoamRinse ? v.foam : v.maskLayer;
        target->setVisible(false);
        target->setOpacity(255);
        v.putToolAway(spa::toolKind(kind).item);
    }

    // ---- towel: dries the drops a rinse left (kinds 2 and 5) -----------------
    static void towelMove(Spa_View& v, const engine::Touch&) {
        placeProxy(v);
        for (engine::Sprite* drop : v.waterDrops) {
            // Drops already dry are skipped, so only a move that dries a drop can finish the
            // treatment. One move may dry several.
            if (drop->getOpacity() == 0 || !overlaps(v.hitProxy, drop)) continue;
            drop->setOpacity(0);
            const bool dry = std::all_of(v.waterDrops.begin(), v.waterDrops.end(),
                                         [](engine::Sprite* d) { return d->getOpacity() == 0; });
            if (dry) {
                v.completeTreatment(v.toolKind);
                return;
            }
        }
    }

    // ---- cucumber slices on the eyes (kind 7) --------------------------------
    static void cucumberMove(Spa_View& v, const engine::Touch&) {
        // Tests the slice in hand itself, not the proxy. Scale 0 marks an eye without a slice, and
        // the search stops at the first match, so one slice covers one eye.
        const engine::Rect box = boxAround(v.toolInHand->getPosition(), kSliceBox);
        engine::Sprite* eye = nullptr;
        for (engine::Sprite* candidate : {v.cucumberLeft, v.cucumberRight}) {
            if (box.containsPoint(candidate->getPosition()) && candidate->getScale() == 0) {
                eye = candidate;
                break;
            }
        }
        if (!eye) return;
        eye->setScale(1);
        // The slice in hand is used up here, before checkcucumberset() runs, so that call finds no
        // tool in hand.
        v.toolInHand->removeFromParent();
        v.toolInHand = nullptr;
        v.toolKind = spa::kNoTool;
        v.stopAllActions();
        v.stopTreatmentSound();
        v.checkcucumberset();
    }

    // For the cucumber, whose move has already taken the tool out of the hand.
    static void noCleanup(Spa_View&, int) {}

    // ---- shower over the slices (kind 8) -------------------------------------
    static void sliceShowerMove(Spa_View& v, const engine::Touch&) {
        placeProxy(v);
        v.playGuarded(spa::kShowerSound, spa::kShowerSoundSeconds);
        const engine::Vec2 spray = v.hitProxy->getPosition();
        auto onEye = [&](const engine::Sprite* eye) {
            const engine::Vec2 p = eye->getPosition();
            // Unlike boxAround, this box has its upper right corner on the eye: for an eye at
            // (300, 600) and a side of 100 it spans x 200 to 300 and y 500 to 600.
            return engine::Rect(p.x - kEyeShowerBox, p.y - kEyeShowerBox, kEyeShowerBox,
                                kEyeShowerBox)
                .containsPoint(spray);
        };
        if (!(onEye(v.cucumberLeft) || onEye(v.cucumberRight))) return;
        // The spray on either eye clears both. The left slice goes to scale 0 below, so the
        // treatment cannot finish again until that slice is back.
        if (v.cucumberLeft->getScale() != 1) return;
        for (engine::Sprite* s : {v.cucumberLeft, v.cucumberRight, v.eyeDirtLeft, v.eyeDirtRight})
            s->setScale(0);
        v.sliceA->setScale(1);
        v.sliceB->setScale(1);
        v.completeTreatment(spa::kSliceShower);
    }

    // ---- steamer and the two rubbing tools (kinds 9, 12, 13) -----------------
    static void rubMove(Spa_View& v, const engine::Touch&) {
        placeProxy(v);
        // The foam's box is the face, whether or not the foam shows.
        if (!overlaps(v.hitProxy, v.foam)) return;
        // Counts moves that touch the face, not distance or time; move number kRubMoves finishes.
        // Moves off the face neither add to the count nor reset it.
        if (++v.rubCount < kRubMoves) return;
        v.rubCount = 0;
        v.completeTreatment(v.toolKind);
    }

    // ---- pimple remover (kind 10) --------------------------------------------
    static void pimpleMove(Spa_View& v, const engine::Touch&) {
        placeProxy(v);
        const engine::Vec2 tip = v.hitProxy->getPosition();
        for (engine::Sprite* pimple : v.pimples) {
            if (!boxAround(pimple->getPosition(), kPickBox).containsPoint(tip)) continue;
            // The scale stays 1 while the pictures change, so the test for running actions is what
            // keeps a pimple from being counted twice.
            if (pimple->getScale() != 1 || pimple->getNumberOfRunningActions() > 0) continue;
            pimple->runAction(engine::Sequence::create(
                engine::Animate::create({"Pimple2.png", "Pimple3.png", "Pimple4.png"}, 0.05f),
                engine::ScaleTo::create(0.1f, 0)));
            // Counted when the animation starts, so the treatment completes while the last pimple
            // is still vanishing.
            if (++v.poppedPimples == static_cast<int>(v.pimples.size())) {
                v.completeTreatment(spa::kPimpleRemover);
                return;
            }
        }
    }

    // ---- eyebrow tool (kind 11) ----------------------------------------------
    static void eyebrowMove(Spa_View& v, const engine::Touch&) {
        placeProxy(v);
        const engine::Vec2 tip = v.hitProxy->getPosition();
        for (engine::Sprite* hair : v.browHairs) {
            if (!boxAround(hair->getPosition(), kPickBox).containsPoint(tip)) continue;
            // The wait is on the tool, not on the hair: once one hair is plucked the tool is busy,
            // and the rest of this loop skips the other hairs in reach.
            if (hair->getScale() != 1 || v.toolInHand->getNumberOfRunningActions() > 0) continue;
            engine::Sprite* tool = v.toolInHand;
            // The tweezers close and open again; one hair per 0.3 s.
            tool->runAction(engine::Sequence::create(
                engine::CallFunc::create([tool] { tool->setTexture("EyebrowToolUse2.png"); }),
                engine::DelayTime::create(0.1f),
                engine::CallFunc::create([tool] { tool->setTexture("EyebrowToolUse1.png"); }),
                engine::DelayTime::create(0.2f)));
            // A separate sprite does the falling and removes itself after 0.3 seconds; the hair
            // stays in browHairs at scale 0, which the check below relies on.
            engine::Sprite* falling = engine::Sprite::create("Spa_EyeBrowLeft_4.png");
            falling->setPosition(tip);
            v.addChild(falling, 20);
            falling->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, -20}),
                                                        engine::RemoveSelf::create()));
            hair->setScale(0);
            const bool bare = std::all_of(v.browHairs.begin(), v.browHairs.end(),
                                          [](engine::Sprite* h) { return h->getScale() == 0; });
            if (bare) {
                v.completeTreatment(spa::kEyebrowTool);
                return;
            }
        }
    }

    // The tool and its proxy leave and its panel item comes back.
    static void putAway(Spa_View& v, int kind) { v.putToolAway(spa::toolKind(kind).item); }
};

namespace spa {

namespace {

using P = ParticleSpot;
using H = HeldFrom;
using T = SpaTreatments;

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr const char* kShowerParticle = "shower_view1_particle.plist";
constexpr const char* kGlow = "Z_doorGlow.plist";

// Each set is the move, the frame step and the cleanup. Only the rinse has a frame step, because
// it alone goes on under a finger held still.
const Treatment kScrub{T::scrubMove, nullptr, T::scrubCleanup};
const Treatment kTowel{T::towelMove, nullptr, T::putAway};
const Treatment kRinse{T::rinseMove, T::rinseFrame, T::rinseCleanup};
const Treatment kRub{T::rubMove, nullptr, T::putAway};

// Order matters: toolKind() finds an entry by position, kind 1 first, and does not compare the
// kind stored in it. A new kind needs its entry at index kind - 1 and a larger array size.
const std::array<ToolKind, 13> kTools = {{
    {kFoam,
     0,
     H::overlay,
     "Spa_UseItem_1.png",
     kCentre,
     nullptr,
     P::none,
     nullptr,
     {},
     1,
     0,
     kScrub},
    {kFoamTowel,
     1,
     H::item,
     "Used_Towel.png",
     {0.5f, 0.1f},
     nullptr,
     P::none,
     "fire.png",
     kTowelProxy,
     5,
     0,
     kTowel},
    {kFoamRinse,
     2,
     H::item,
     "spa_used_showe_Use.png",
     {0.5f, 0.2f},
     kShowerParticle,
     P::nozzle,
     "dummyShower.png",
     kRinseProxy,
     1,
     45,
     kRinse},
    {kMaskBrush, 3, H::overlay, nullptr, kCentre, nullptr, P::none, nullptr, {}, 1, 0, kScrub},
    {kMaskTowel,
     4,
     H::item,
     "Used_Towel.png",
     {0.5f, 0.1f},
     nullptr,
     P::none,
     "fire.png",
     kTowelProxy,
     5,
     0,
     kTowel},
    {kMaskRinse,
     5,
     H::item,
     "spa_used_showe_Use.png",
     {0.5f, 0.2f},
     kShowerParticle,
     P::nozzle,
     "dummyShower.png",
     kRinseProxy,
     1,
     45,
     kRinse},
    {kCucumber,
     6,
     H::overlay,
     "Spa_Cucumber.png",
     kCentre,
     nullptr,
     P::none,
     nullptr,
     {},
     1,
     0,
     {T::cucumberMove, nullptr, T::noCleanup}},
    {kSliceShower,
     7,
     H::item,
     "spa_used_showe_Use.png",
     kCentre,
     kShowerParticle,
     P::nozzle,
     "fire.png",
     kSliceShowerProxy,
     1,
     0,
     {T::sliceShowerMove, nullptr, T::putAway}},
    {kSteamer, 8, H::item, "Spa_stime_Use.png", kCentre, "steamParticle.plist", P::centre,
     "fire.png", kSteamerProxy, 1, 0, kRub},
    {kPimpleRemover,
     9,
     H::item,
     "Pimple_remove_Use.png",
     kCentre,
     nullptr,
     P::none,
     "fire.png",
     kPimpleProxy,
     1,
     0,
     {T::pimpleMove, nullptr, T::putAway}},
    {kEyebrowTool,
     10,
     H::item,
     "EyebrowToolUse1.png",
     kCentre,
     nullptr,
     P::none,
     "fire.png",
     kEyebrowProxy,
     1,
     0,
     {T::eyebrowMove, nullptr, T::putAway}},
    {kRubA, 11, H::item, "Spa_UseItem_5.png", kCentre, kGlow, P::behind, "fire.png", kRubAProxy, 1,
     0, kRub},
    {kRubB, 12, H::item, "Spa_UseItem_6.png", kCentre, kGlow, P::behind, "fire.png", kRubBProxy, 1,
     0, kRub},
}};

}  // namespace

// Kinds count from 1 and the table from 0, so kind 3 is entry 2. The range is checked before the
// cast, which would turn a negative index into a huge one. The reference stays valid while the
// program runs.
const ToolKind& toolKind(int kind) {
    if (kind < kFoam || kind > kRubB)
        throw std::out_of_range("no spa tool kind " + std::to_string(kind));
    return kTools[static_cast<size_t>(kind - 1)];
}

}  // namespace spa
