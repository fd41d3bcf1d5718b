#pragma once
// One run of mandap, window or headless: the services it installs (store,
// sound, platform, host, log, trace), the director's view and the launch, and
// the teardown that leaves nothing behind.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/services/audio.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_platform.h"
#include "host/desktop/memory_log.h"
#include "host/desktop/options.h"
#include "host/desktop/trace.h"
#include "host/desktop/tracing_services.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace desktop {

class Session {
  public:
    // traceOut receives the trace when options.trace is set; dumps go there too.
    // Makes the sound of a window session that is not muted; without one a
    // window session is silent too.
    using AudioMaker = std::unique_ptr<engine::Audio> (*)();
    // A host of another kind (the browser page) gives its own sound and
    // platform: windowAudio is then made headless too, unless muted, and the
    // game's platform calls reach `platform` (traced) instead of the desktop's.
    Session(const Options& options, std::ostream& traceOut, AudioMaker windowAudio = nullptr,
            engine::Platform* platform = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the first scene: the game, or the engine's demo with --demo.
    void launch();
    void enterBackground();
    void enterForeground();

    // One frame of the game: due host callbacks first, then the director.
    void stepFrame();

    // The design-size frame of the running scene, drawn now.
    engine::Renderer& renderer();
    void drawNow();
    // Draw on every frame (window mode, --render).
    void drawEveryFrame();

    const Options& options() const { return options_; }
    Trace& trace() { return trace_; }
    DesktopHost& desktopHost() { return host_; }
    DesktopPlatform& platform() { return platform_; }
    engine::Store& store() { return tracingStore_; }
    // Written after each frame in which a scene came in, once opened.
    MemoryLog& memoryLog() { return memoryLog_; }
    // Store writes that were not kept during this run.
    int storeErrors() const { return tracingStore_.errors(); }

  private:
    // The process put back as it is at load, before anything of the session
    // is made: the log route, the store and the director the session keeps
    // belong to the fresh engine context.
    struct FreshProcess {
        FreshProcess();
    };
    struct LogRoute {
        explicit LogRoute(Trace& trace);
        ~LogRoute();
        std::function<void(const std::string&)> previous;
    };

    FreshProcess fresh_;
    Options options_;
    Trace trace_;
    LogRoute logRoute_;
    std::unique_ptr<engine::Store> store_;
    TracingStore tracingStore_;
    std::unique_ptr<engine::Audio> audio_;
    TracingAudio tracingAudio_;
    DesktopPlatform platform_;
    TracingPlatform tracingPlatform_;
    DesktopHost host_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool drawEveryFrame_ = false;
    MemoryLog memoryLog_;
};

}  // namespace desktop
