#pragma once
// A fresh game for every scene test: the director, the services, the globals
// and the recording host put back as in a new process, and the helpers the
// tests share (launch, opening a scene, frames and seconds, touches and keys
// in design points, taps on a node where the screen shows it, the scene
// replacements asked for, what the host and the audio were asked). A test
// fails when the game named a picture, sound, particle file or font that could
// not be used, though the game plays on with a stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "app/recording_host.h"
#include "engine/core/number_text.h"
#include "engine/nodes/scene.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"
#include "engine/services/silent_audio.h"
#include "scenes/scene_table.h"
#include "tests/support/asset_fault_watch.h"
#include "tests/support/log_capture.h"

namespace mandap::testing {

// Also keeps how each sound was asked for, which the trace's words leave out:
// "Bg_Sound.mp3 loop", "TapButton.mp3 once 1 0 1" (pitch, pan, gain); and, as
// the headless host's audio does, logs a sound whose file is missing.
class ParameterAudio : public engine::SilentAudio {
  public:
    void playMusic(const std::string& file, bool loop) override {
        asked.push_back(file + (loop ? " loop" : " once"));
        SilentAudio::playMusic(file, loop);
    }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        asked.push_back(file + (loop ? " loop " : " once ") + engine::numberText(pitch) + " " +
                        engine::numberText(pan) + " " + engine::numberText(gain));
        return SilentAudio::playEffect(file, loop, pitch, pan, gain);
    }
    std::vector<std::string> asked;
};

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override { freshGame(); }
    void TearDown() override {
        resetProcessState();
        for (const std::string& line : assetFaults.faults)
            ADD_FAILURE() << "a file the game named could not be used: " << line;
    }

    // As in a new process; tests that run a table of cases call it per case.
    virtual void freshGame() {
        resetProcessState();
        soundsAsked = ParameterAudio();
        engine::setAudio(&soundsAsked);
        engine::setAssetRoot(MANDAP_ASSET_DIR);
        setFirstSceneFactory(createFirstScene);
        replaces.clear();
        engine::Director::instance().setSceneObserver(
            {[this](const std::string& name, const std::string& kind, float s) {
                 replaces.push_back(name + " " + kind + " " + engine::numberText(s));
             },
             nullptr});
    }

    // The process start as a phone would see it: the window in pixels, then
    // the application object's launch.
    bool launch(float width = 768, float height = 1024) {
        engine::Director::instance().setWindowSize(width, height);
        return app.applicationDidFinishLaunching();
    }

    // Opens the scene of layer X at once, as the script's `open` does, and
    // lets one frame run.
    template <typename X>
    static X* open() {
        engine::Director::instance().runWithScene(X::createScene());
        frames(1);
        return runningLayer<X>();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepFrame();
    }
    static void seconds(double s) { frames(engine::secondsToFrames(s)); }

    // Design points, as the script's touches are.
    static void touch(engine::TouchPhase phase, float x, float y) {
        engine::Director& d = engine::Director::instance();
        engine::Size design = d.designSize();
        engine::Size window = d.windowSize();
        d.queueTouch(phase, x * window.width / design.width,
                     (design.height - y) * window.height / design.height);
    }
    static void tap(float x, float y) {
        touch(engine::TouchPhase::BEGAN, x, y);
        frames(1);
        touch(engine::TouchPhase::ENDED, x, y);
        frames(1);
    }
    static void key(int code) {
        engine::Director::instance().queueKey(code);
        frames(1);
    }
    // The middle of a node's content as the screen shows it, in design points,
    // through every parent's transform (a squeezed layer's included).
    static engine::Vec2 onScreen(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void tapOn(const engine::Node* node) {
        const engine::Vec2 p = onScreen(node);
        tap(p.x, p.y);
    }

    // The running scene's layer class ("LoadingScreen"); during a fade, the
    // scene coming in.
    static std::string sceneName() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s ? s->sceneName() : std::string("(none)");
    }
    template <typename T>
    static T* runningLayer() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        if (!s || s->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    static engine::RecordingAudio& audio() {
        return dynamic_cast<engine::RecordingAudio&>(engine::audio());
    }
    // How many times the sound effect `file` was played.
    static int soundsPlayed(const std::string& file) {
        const auto& events = audio().events();
        return static_cast<int>(std::count(events.begin(), events.end(), "sound " + file));
    }
    static const std::vector<std::string>& hostCalls() { return defaultRecordingHost().calls; }

    AppDelegate app;
    // "NAME KIND SECONDS" for each scene replacement asked for
    // ("LoadingScreen fade 0.1").
    std::vector<std::string> replaces;
    ParameterAudio soundsAsked;
    LogCapture capturedLog;
    std::vector<std::string>& logLines = capturedLog.lines;
    // After capturedLog, so that its lines still reach logLines.
    AssetFaultWatch assetFaults;
};

}  // namespace mandap::testing
