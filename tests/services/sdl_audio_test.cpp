#include "engine/services/sdl_audio.h"

#include <SDL_mixer.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "mp3_fixture.h"
#include "temp_dir.h"

namespace {

using engine::SdlAudio;

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        tone_ = dir_.file("tone.mp3");
        ASSERT_TRUE(writeToneMp3(tone_, 0.3));
    }

    TempDir dir_;
    std::string tone_;
};

size_t linesNaming(const LogCapture& log, const std::string& name) {
    size_t n = 0;
    for (const auto& line : log.lines)
        if (line.find(name) != std::string::npos) ++n;
    return n;
}

TEST_F(SdlAudioTest, MissingOrBrokenFileIsSilenceReportedOnce) {
    std::string broken = dir_.file("broken.mp3");
    std::ofstream(broken, std::ios::binary) << std::string(4000, '\x5a');
    LogCapture log;
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());

    for (const std::string& file : {dir_.file("nowhere.mp3"), broken}) {
        SCOPED_TRACE(file);
        unsigned first = audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
        unsigned second = audio.playEffect(file, true, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(first, 0u);
        EXPECT_NE(second, 0u);
        EXPECT_NE(first, second);
        EXPECT_EQ(audio.playingEffects(), 0);
        audio.stopEffect(first);
        audio.stopAllEffects();
        EXPECT_EQ(linesNaming(log, file), 1u);
    }

    std::string missingMusic = dir_.file("Bg_Sound.mp3");
    audio.playMusic(missingMusic, true);
    audio.playMusic(missingMusic, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(linesNaming(log, missingMusic), 1u);
}

TEST_F(SdlAudioTest, StopEffectStopsExactlyThatEffect) {
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    unsigned a = audio.playEffect(tone_, true, 1.0f, -1.0f, 0.5f);
    // The first effect takes the first channel; its gain is the channel volume.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    unsigned b = audio.playEffect(tone_, true, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(audio.playingEffects(), 2);

    audio.stopEffect(a);
    EXPECT_EQ(audio.playingEffects(), 1);
    // A's channel is free again and goes to C; stopping A once more must not
    // silence C.
    unsigned c = audio.playEffect(tone_, true, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(a);
    EXPECT_EQ(audio.playingEffects(), 2);
    audio.stopEffect(b);
    EXPECT_EQ(audio.playingEffects(), 1);
    audio.stopEffect(c);
    EXPECT_EQ(audio.playingEffects(), 0);

    audio.playEffect(tone_, true, 1.0f, 0.0f, 1.0f);
    audio.playEffect(tone_, true, 1.0f, 0.0f, 1.0f);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffects(), 0);
    audio.stopEffect(0);
}

TEST_F(SdlAudioTest, MusicPlaysPausesAndKeepsItsVolume) {
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    audio.setMusicVolume(0.5f);
    audio.playMusic(tone_, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    struct Case {
        float asked, kept;
        int mixer;
    };
    for (Case c : {Case{0.0f, 0.0f, 0}, Case{1.0f, 1.0f, MIX_MAX_VOLUME},
                   Case{0.25f, 0.25f, MIX_MAX_VOLUME / 4}, Case{3.0f, 1.0f, MIX_MAX_VOLUME},
                   Case{-1.0f, 0.0f, 0}}) {
        audio.setMusicVolume(c.asked);
        EXPECT_EQ(audio.musicVolume(), c.kept) << c.asked;
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.asked;
    }

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Shutting down with sound still playing must be clean.
    audio.playMusic(tone_, true);
    audio.playEffect(tone_, true, 1.0f, 0.0f, 1.0f);
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_NE(audio.playEffect(tone_, false, 2.0f, 0.0f, 1.0f), 0u);
        audio.playMusic(tone_, true);
        audio.setMusicVolume(0.3f);
        EXPECT_EQ(audio.musicVolume(), 0.3f);
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.stopAllEffects();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
