/*
 * Carries the game through launch, background and foreground, keeping the host's scene factory in
 * a function-local static until launch calls it. Launch measures the window before choosing a
 * design size, and runs the first scene last, so that the scene finds music, selections, store
 * keys and grown-up settings already set up. On return to the foreground the music resumes in any
 * case, but the clock restarts only when nobody holds it.
 */
#include "app/app_delegate.h"

#include "app/clock_hold.h"
#include "app/globals.h"
#include "app/grown_up_settings.h"
#include "app/keys.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "engine/runtime/director.h"
#include "engine/services/services.h"

namespace {

SceneFactory& firstSceneFactory() {
    static SceneFactory factory;
    return factory;
}

}  // namespace

void setFirstSceneFactory(SceneFactory factory) {
    firstSceneFactory() = std::move(factory);
}

void AppDelegate::checkDevice() {
    struct PixelSize {
        float w, h;
    };
    static constexpr PixelSize kTallPhones[] = {{1136, 640}, {1334, 750}, {2208, 1242}};
    engine::Size window = engine::Director::instance().windowSize();
    for (const PixelSize& phone : kTallPhones) {
        // Exact match on the pair in either order: a 640 x 1136 window matches the first row
        // swapped, while 1136 x 750 matches none.
        if ((window.width == phone.w && window.height == phone.h) ||
            (window.width == phone.h && window.height == phone.w)) {
            isIphone5 = true;
        }
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // The host owns the view; the engine has no statistics overlay, always
    // projects in 2D and steps fixed frames of kFrameSeconds, so the view needs
    // nothing more here.
    checkDevice();

    // A square window counts as portrait, because only a strictly wider one gets 1024 x 768.
    engine::Size window = director.windowSize();
    if (window.width > window.height) {
        director.setDesignSize(1024, 768);
    } else {
        director.setDesignSize(768, 1024);
    }

    engine::audio().playMusic("Bg_Sound.mp3", true);
    engine::audio().setMusicVolume(1.0f);

    // The table starts these at 0, not at the -1 that means nothing chosen, so launch has to set
    // them.
    for (int* selection : {&Dress_M, &Nose_Ring, &Eye_Ring, &Blush, &Eye_Sahdow, &eye_ball,
                           &Eye_Lash, &lips_stick, &Neck_Less, &Tikoo, &Hair, &bindi}) {
        *selection = -1;
    }

    engine::Store& store = engine::store();
    store.setFloat(keys::AdScaleRatio, 1.0f);
    store.flush();
    store.setBool(keys::isAdLoaded, false);
    store.flush();

    // The stored flag lets activities 1 to 3 be zeroed once and then keep their values; 4 to 7 are
    // zeroed at every launch.
    if (!store.getBool(keys::VedioAdShow)) {
        store.setBool(keys::VedioAdShow, true);
        for (int activity = 1; activity <= 3; ++activity) store.setInt(keys::LVVedio(activity), 0);
    }
    for (int activity = 4; activity <= 7; ++activity) store.setInt(keys::LVVedio(activity), 0);

    isIphone5 = true;
    grown_ups::applyStored();

    // Calling an empty std::function would throw, so launch stops here; the setup above has
    // already run by then.
    if (!firstSceneFactory()) {
        engine::log("launch: no first scene installed (setFirstSceneFactory)");
        return false;
    }
    director.runWithScene(firstSceneFactory()());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    engine::audio().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    resumeClockUnlessHeld();
    engine::audio().resumeMusic();
}
