/*
 * Passes the host's reports on to the store, the director or NativeAlert. Pause is unconditional,
 * while Resume respects a clock hold.
 */
#include "app/host_callbacks.h"

#include "app/clock_hold.h"
#include "app/common_class.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/services/services.h"

void VideoDone() {
    engine::logf("videoaddone %d", WhichLevel);
    // WhichLevel is read when the video ends, not when it was requested; with 3 in play,
    // "LV3Vedio" becomes 0.
    engine::store().setInt(keys::LVVedio(WhichLevel), 0);
    engine::store().flush();
}

void VideoFail() {
    engine::platform().messageBox("Video Ads not available!", "");
}

void Pause() {
    engine::Director::instance().pause();
}

void Resume() {
    resumeClockUnlessHeld();
}

void ScaleMyView(bool loaded) {
    if (loaded) engine::store().setBool(keys::isAdLoaded, true);
}

void alertDidDismiss(const std::string& id, int button) {
    NativeAlert::alertDidDismiss(id, button);
}
