// The window module's entry: built into mandap-window.so only.
#include "host/desktop/window_module.h"

#include <SDL.h>

#include "engine/services/sdl_audio.h"
#include "host/desktop/window_host.h"

namespace {

std::unique_ptr<engine::Audio> makeSdlAudio() {
    return std::make_unique<engine::SdlAudio>();
}

// SDL also lets go of its D-Bus link here.
void quitSdl() {
    SDL_Quit();
}

const desktop::WindowModule kModule{desktop::kWindowModuleVersion, makeSdlAudio, desktop::runWindow,
                                    quitSdl};

}  // namespace

extern "C" __attribute__((visibility("default"))) const desktop::WindowModule*
mandap_window_module() {
    return &kModule;
}
