/*
 * Takes a picture of a scene, hands it to the host and shows the outcome. take() finds the scene
 * of the layer, compose() draws it and cuts out the figure, encodePng() turns the pixels into a
 * file in memory, and the host's answer decides between flash() and note(). Both leave a named,
 * timed mark on the layer, which showing() looks for; take() does not check it, so the caller must
 * ask first.
 */
#include "app/photo.h"

#include "app/effects.h"
#include "app/game_events.h"
#include "app/host.h"
#include "app/photo_layout.h"
#include "engine/actions/actions.h"
#include "engine/nodes/draw_list_collect.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/offscreen_drawing.h"
#include "engine/runtime/director.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"

namespace photo {

namespace pl = photo_layout;

namespace {

constexpr const char* kWaitingName = "PhotoWaiting";

// Starts with the node itself, so a scene passed in is its own answer; null when no parent is a
// scene.
const engine::Scene* sceneOf(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* scene = dynamic_cast<const engine::Scene*>(node)) return scene;
    return nullptr;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the file in pieces, so each call must append; the closure is the string in
    // encodePng().
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Above everything the scene draws.
engine::Sprite* overlay(engine::Node* layer, const char* picture, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setGlobalZOrder(pl::kGlobalZ);
    layer->addChild(sprite);
    return sprite;
}

// The next photo waits this long, kept by an empty node of its own rather
// than by the flash, whose length calm motion changes: the game's answer to a
// tap stays the same either way.
void waitFor(engine::Node* layer, float seconds) {
    engine::Node* mark = engine::Node::create();
    mark->setVisible(false);
    // The name and the parent are what showing() goes by: ask it about the same layer that was
    // given to take().
    layer->addChild(mark, 0, kWaitingName);
    mark->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
}

void flash(engine::Node* layer) {
    const engine::Size screen = engine::Director::instance().designSize();
    engine::Sprite* white =
        overlay(layer, pl::kFlashPicture, {screen.width / 2, screen.height / 2});
    // Stretches the flash picture, counted as kFlashSize on each side, to cover the whole design
    // area.
    white->setScale(screen.width / pl::kFlashSize, screen.height / pl::kFlashSize);
    // With calm motion the white dies away slowly, as every flash does.
    white->runAction(
        engine::Sequence::create(screenFade(pl::kFlashSeconds, 0), engine::RemoveSelf::create()));
    waitFor(layer, pl::kFlashSeconds);
}

void note(engine::Node* layer) {
    const engine::Size screen = engine::Director::instance().designSize();
    engine::Sprite* card = overlay(layer, pl::kNotePicture, {screen.width / 2, screen.height / 2});
    card->setOpacity(0);
    card->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.2f, 255), engine::DelayTime::create(pl::kNoteSeconds),
        engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()));
    // The sum of the card's fade in, stay and fade out above; change them together, or the next
    // photo is allowed too early or too late.
    waitFor(layer, 0.2f + pl::kNoteSeconds + 0.3f);
}

}  // namespace

cairo_surface_t* compose(const engine::Scene& scene, engine::Vec2 figureOrigin,
                         const std::vector<const engine::Node*>& leftOut) {
    const engine::Size design = engine::Director::instance().designSize();
    const int screenW = static_cast<int>(design.width), screenH = static_cast<int>(design.height);
    engine::DrawList shown;
    engine::collectSceneWithout(scene, leftOut, shown);
    cairo_surface_t* screen = engine::drawListOffscreen(shown, screenW, screenH);
    if (!screen) return nullptr;
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pl::kPhotoW, pl::kPhotoH);
    // Cairo returns a surface in an error state, not null, when it cannot make one, so the status
    // is tested; even that surface has to be destroyed.
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(screen);
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    // Design points run up from the bottom, pixel rows down from the top.
    const int left = static_cast<int>(figureOrigin.x);
    // The row of the figure's top edge. With a screen 1024 high, an origin at y 100 and a figure
    // 700 high, it is 1024 - 100 - 700 = 224, and the figure ends at row 924.
    const int top = screenH - static_cast<int>(figureOrigin.y) - pl::kFigureH;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifts the screen so that its pixel (left, top) lands on the window's corner: with left 100
    // and the window at 40, the offset is -60. The rectangle then keeps the rest of the screen
    // out.
    cairo_set_source_surface(cr, screen, pl::kWindowX - left, pl::kWindowY - top);
    cairo_rectangle(cr, pl::kWindowX, pl::kWindowY, pl::kFigureW, pl::kFigureH);
    cairo_fill(cr);
    // Back to blending, or the clear parts of the frame would wipe out the figure just copied.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // A frame that does not load is no failure: the photo is then kept without it.
    if (engine::PicturePtr frame = engine::loadPicture(pl::kFramePicture)) {
        if (cairo_surface_t* pixels = frame->surface()) {
            cairo_set_source_surface(cr, pixels, 0, 0);
            cairo_paint(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(screen);
    cairo_surface_flush(out);
    return out;
}

std::string encodePng(cairo_surface_t* surface) {
    std::string png;
    // Bytes written before an error are dropped, so a caller sees a whole file or an empty string.
    if (!surface ||
        cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS)
        return {};
    return png;
}

bool take(engine::Node* layer, engine::Vec2 figureOrigin,
          const std::vector<const engine::Node*>& leftOut) {
    const engine::Scene* scene = sceneOf(layer);
    PhotoSaved result;
    // A layer in no scene, a failed drawing and a failed encoding all end as an empty png, and so
    // share one failure path.
    cairo_surface_t* pixels = scene ? compose(*scene, figureOrigin, leftOut) : nullptr;
    std::string png = encodePng(pixels);
    if (pixels) cairo_surface_destroy(pixels);
    if (png.empty())
        result.reason = "no photo could be drawn";
    else
        result = host().savePhoto(png);
    if (result.saved) {
        reportGameEvent("photo", result.where);
        engine::audio().playEffect(pl::kShutterSound, false, 1.0f, 0.0f, 1.0f);
        // Added after the scene has been drawn, so the white is not in the photo.
        flash(layer);
    } else {
        // A host may refuse without saying why; the report still gets a reason.
        if (result.reason.empty()) result.reason = "not kept";
        reportGameEvent("photo-failed", result.reason);
        note(layer);
    }
    return result.saved;
}

bool showing(const engine::Node* layer) {
    return layer->getChildByName(kWaitingName) != nullptr;
}

}  // namespace photo
