// The game in a browser page. The page's script (page/mandap-page.js) mounts
// the store, fetches the assets and passes the query as a command line; from
// here on the desktop's own session, script player and trace run the game, and
// the page is only told what to show: frames, trace lines, the end of a script.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/sdl_audio.h"
#include "host/desktop/options.h"
#include "host/desktop/runner.h"
#include "host/desktop/session.h"
#include "host/web/frame_copy.h"
#include "host/web/line_sink.h"
#include "host/web/web_bench.h"
#include "host/web/web_platform.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A stall (a hidden tab, a slow download) is not played back as a burst.
constexpr int kMostFramesPerTick = 4;
// Script lines played before the page gets a turn to show the frame.
constexpr double kScriptSliceMs = 12.0;

std::unique_ptr<engine::Audio> makeAudio() {
    return std::make_unique<engine::SdlAudio>();
}

struct Page {
    desktop::Options options;
    web::LineStream out{[](const std::string& line) {
        EM_ASM({ MandapPage.line(UTF8ToString($0)); }, line.c_str());
    }};
    web::LineStream err{[](const std::string& line) {
        EM_ASM({ MandapPage.errorLine(UTF8ToString($0)); }, line.c_str());
    }};
    web::WebPlatform platform;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<desktop::Runner> runner;
    desktop::Script script;
    size_t nextLine = 0;
    bool scripted = false;
    bool finished = false;
    // Set by the page while the store is being written to the browser's
    // storage, or while pictures the next scene needs are still arriving.
    bool held = false;
    double lastTick = 0.0;
    double owed = 0.0;
    web::FrameCopy frame;
};

Page* page = nullptr;

void show() {
    engine::Renderer& renderer = page->session->renderer();
    page->session->drawNow();
    page->frame.update(renderer);
    if (!page->frame.boxes().empty())
        EM_ASM({ MandapPage.blit($0, $1, $2, $3, $4); }, page->frame.pixels(), renderer.width(),
               renderer.height(), page->frame.boxes().data(), page->frame.boxes().size());
}

void finish(int code) {
    page->finished = true;
    if (code == desktop::kExitOk && page->session->storeErrors() > 0)
        code = desktop::kExitStoreError;
    page->out.flush();
    EM_ASM({ MandapPage.finish($0); }, code);
}

void playScriptSlice() {
    const double start = emscripten_get_now();
    const auto& lines = page->script.lines;
    while (page->nextLine < lines.size() && !page->held &&
           emscripten_get_now() - start < kScriptSliceMs) {
        int code = page->runner->play(lines[page->nextLine++], page->options.script);
        if (code != desktop::kExitOk) {
            finish(code);
            return;
        }
    }
    if (page->nextLine == lines.size()) finish(desktop::kExitOk);
}

void playRealTime() {
    const double now = emscripten_get_now();
    page->owed += now - page->lastTick;
    page->lastTick = now;
    int frames = 0;
    while (page->owed >= kFrameMs && frames < kMostFramesPerTick && !page->held) {
        page->session->stepFrame();
        page->owed -= kFrameMs;
        ++frames;
    }
    if (frames == kMostFramesPerTick) page->owed = 0.0;
}

void tick() {
    if (page->finished) return;
    if (page->held) {
        page->lastTick = emscripten_get_now();
        return;
    }
    if (page->scripted) {
        playScriptSlice();
    } else {
        playRealTime();
    }
    if (!page->scripted) show();
}

uint32_t clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

extern "C" {

// A finger in frame pixels (768x1024, origin top left); phase 0 down, 1 move,
// 2 up, 3 cancelled. A script run hears only its script.
EMSCRIPTEN_KEEPALIVE void mandap_touch(int phase, float x, float y) {
    if (!page || page->scripted || phase < 0 || phase > 3) return;
    engine::Director::instance().queueTouch(static_cast<engine::TouchPhase>(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE void mandap_key(int code) {
    if (!page || page->scripted) return;
    engine::Director::instance().queueKey(code);
}

EMSCRIPTEN_KEEPALIVE void mandap_background(int hidden) {
    if (!page || page->scripted) return;
    if (hidden) {
        page->session->enterBackground();
    } else {
        page->session->enterForeground();
        page->lastTick = emscripten_get_now();
    }
}

EMSCRIPTEN_KEEPALIVE void mandap_hold(int on) {
    if (page) page->held = on != 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool bench = false;
    std::erase_if(args,
                  [&bench](const std::string& a) { return a == "--bench" && (bench = true); });
    page = new Page;
    desktop::OptionDefaults defaults{
        .displayAvailable = false, .storePath = "/store/store.db", .assetDir = "/assets"};
    std::string error;
    if (!desktop::parseOptions(args, defaults, page->options, error)) {
        page->err << "mandap: " << error << '\n';
        EM_ASM({ MandapPage.finish(2); });
        return 0;
    }
    desktop::Options& options = page->options;
    if (bench) {
        web::benchScenes(options.assetDir, page->out);
        page->out.flush();
        EM_ASM({ MandapPage.finish(0); });
        return 0;
    }
    page->scripted = !options.script.empty();
    // The photos a child takes are kept with the store, on the browser's
    // storage; the page also hands each one to the browser as a download.
    setenv("XDG_PICTURES_DIR", "/store/Pictures", 1);
    // Played in real time, the game is seeded from the clock as in a window;
    // a script keeps the headless seed so its trace is the desktop's.
    if (!page->scripted && !options.seedGiven) options.seed = clockSeed();
    // The page reads the store writes from the trace, so it is always on;
    // whether the lines are kept is the page's choice.
    options.trace = true;
    if (page->scripted && !desktop::loadScript(options.script, page->script, error)) {
        page->err << "mandap: " << error << '\n';
        EM_ASM({ MandapPage.finish(2); });
        return 0;
    }
    page->session =
        std::make_unique<desktop::Session>(options, page->out, makeAudio, &page->platform);
    desktop::Session& session = *page->session;
    session.trace().setRecording(page->scripted);
    // The desktop host only records a vibration; the browser's own call
    // shakes the phone.
    session.desktopHost().setCallObserver([&session](const std::string& call) {
        session.trace().event("host", call);
        if (call.rfind("vibrate ", 0) == 0)
            EM_ASM(
                {
                    if (navigator.vibrate) navigator.vibrate($0);
                },
                std::atoi(call.c_str() + 8));
    });
    session.launch();
    page->runner = std::make_unique<desktop::Runner>(session, page->out, page->err);
    page->lastTick = emscripten_get_now();
    show();
    EM_ASM({ MandapPage.started(); });
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
