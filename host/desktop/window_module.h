#pragma once
// The window and its sound (SDL2 and SDL2_mixer, and the many libraries they
// bring) live in a module of their own, mandap-window.so beside the program.
// It is loaded only when a window is opened, so a headless run maps none of
// them and starts faster. The module uses the program's own engine and game.

#include <memory>
#include <string>

#include "engine/services/audio.h"
#include "host/desktop/session.h"

namespace desktop {

// What the module offers; its layout changes with kWindowModuleVersion.
struct WindowModule {
    int version;
    // The sound of a window session (see Session::AudioMaker).
    std::unique_ptr<engine::Audio> (*makeAudio)();
    // runWindow (window_host.h).
    int (*runWindow)(Session& session);
    // Lets go of SDL; last, after the session and its sound are gone.
    void (*quit)();
};

inline constexpr int kWindowModuleVersion = 1;
inline constexpr const char* kWindowModuleFile = "mandap-window.so";
inline constexpr const char* kWindowModuleEntry = "mandap_window_module";

// Loads the module from the program's folder. Null, with why in error, when it
// is missing, damaged or from another build.
const WindowModule* loadWindowModule(std::string& error);

}  // namespace desktop
