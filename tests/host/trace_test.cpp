/*
 * Checks that the tracing wrappers pass calls on to the services they wrap while an enabled trace
 * writes them down as text. The store, audio and platform wrappers share one Trace, which holds
 * the stream and the clock, so their lines land together in call order. The expected text is
 * compared whole, which fixes wording, order and time stamps at once.
 */
#include "host/desktop/trace.h"

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/memory_store.h"
#include "engine/services/recording_audio.h"
#include "engine/services/recording_platform.h"
#include "host/desktop/tracing_services.h"

namespace {

using namespace desktop;

TEST(Trace, TimeIsFramesOverSixtyWithThreeDecimals) {
    struct Case {
        long long frames;
        const char* text;
    };
    // Times are rounded, not cut: 1 / 60 is 0.01666..., giving 0.017, while 59 / 60 is 0.98333...,
    // giving 0.983.
    const Case cases[] = {{0, "0.000"},  {1, "0.017"},   {2, "0.033"},     {59, "0.983"},
                          {60, "1.000"}, {306, "5.100"}, {3601, "60.017"}, {216000, "3600.000"}};
    for (const Case& c : cases) EXPECT_EQ(Trace::formatTime(c.frames), c.text) << c.frames;
}

TEST(Trace, DecoratorsForwardAndWriteOneLineAnEvent) {
    std::ostringstream out;
    Trace trace(&out);
    engine::MemoryStore memory;
    engine::RecordingAudio recording;
    engine::RecordingPlatform platformInner;
    TracingStore store(memory, trace);
    TracingAudio audio(recording, trace);
    TracingPlatform platform(platformInner, trace);

    trace.setFrames(306);
    trace.event("scene", "Main_Screen");
    store.setInt("LV3Vedio", 0);
    store.setBool("music", false);
    store.setFloat("Level_complet_timer4", 500.0f);
    store.flush();
    long long frame = 600;
    // The source is asked again for later events, so raising frame to 601 moves the stamp from
    // 10.000 to 10.017 without another call on the trace. The lambda holds a reference, so frame
    // must outlive the events.
    trace.setFrameSource([&frame] { return frame; });
    unsigned id = audio.playEffect("TapButton.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.playMusic("Bg_Sound.mp3", true);
    audio.setMusicVolume(0.5f);
    audio.pauseMusic();
    audio.resumeMusic();
    frame = 601;
    platform.openUrl("https://example.org/more");
    // The line break has to be written as a backslash and an n, or one event would take two lines.
    // The inner platform still receives the real break.
    platform.messageBox("two\nlines", "title");
    trace.event("replace", "Main_Screen fade 0.5");

    EXPECT_EQ(out.str(),
              "5.100 scene Main_Screen\n"
              "5.100 store LV3Vedio int 0\n"
              "5.100 store music bool false\n"
              "5.100 store Level_complet_timer4 float 500\n"
              "5.100 flush\n"
              "10.000 sound TapButton.mp3\n"
              "10.000 sound-stop\n"
              "10.000 sound-stop-all\n"
              "10.000 music Bg_Sound.mp3\n"
              "10.000 music-volume 0.5\n"
              "10.000 music-pause\n"
              "10.000 music-resume\n"
              "10.017 url https://example.org/more\n"
              "10.017 message two\\nlines\n"
              "10.017 replace Main_Screen fade 0.5\n");

    // Everything reached the real services.
    EXPECT_EQ(memory.getInt("LV3Vedio"), 0);
    EXPECT_TRUE(memory.has("music"));
    EXPECT_EQ(store.getFloat("Level_complet_timer4"), 500.0f);
    EXPECT_EQ(memory.flushCount(), 1);
    EXPECT_EQ(recording.events().size(), 7u);
    EXPECT_EQ(recording.currentMusic(), "Bg_Sound.mp3");
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(platformInner.urls, std::vector<std::string>{"https://example.org/more"});
    EXPECT_EQ(platformInner.messages, std::vector<std::string>{"two\nlines"});
}

TEST(Trace, DisabledTraceStillForwards) {
    Trace trace;
    engine::MemoryStore memory;
    engine::RecordingAudio recording;
    TracingStore store(memory, trace);
    TracingAudio audio(recording, trace);
    EXPECT_FALSE(trace.enabled());
    store.setInt("PosterNo", 3);
    unsigned id = audio.playEffect("Pop.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(memory.getInt("PosterNo"), 3);
    EXPECT_THAT(recording.events(), ::testing::ElementsAre("sound Pop.mp3"));

    // The wrappers see the same trace, so a stream given late works for them at once. Earlier
    // calls are not written afterwards.
    std::ostringstream out;
    trace.setOutput(&out);
    store.setBool("music", true);
    EXPECT_EQ(out.str(), "0.000 store music bool true\n");
}

}  // namespace
