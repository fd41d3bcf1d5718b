#include "engine/services/sdl_audio.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mp3_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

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
    // Cut inside its last frame: the decoder would play all but the end.
    std::string cut = dir_.file("cut.mp3");
    std::ifstream in(tone_, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 30);
    std::string folder = dir_.file("folder.mp3");
    std::filesystem::create_directory(folder);
    LogCapture log;
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());

    const struct {
        std::string file;
        const char* said;
    } cases[] = {
        {dir_.file("nowhere.mp3"), "sound missing: "},
        {broken, "not an MP3"},
        {cut, "frames stop short"},
        {folder, "is not a regular file"},
    };
    for (const auto& [file, said] : cases) {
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
        EXPECT_EQ(linesNaming(log, said), 1u);
    }
    audio.playMusic(cut, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(linesNaming(log, cut), 1u);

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

// With ALSA and no sound card, ALSA itself prints eight lines on stderr; the
// player sees only our one line. (Where there is a card, nothing is printed.)
TEST_F(SdlAudioTest, SoundLibraryErrorsStayOffStandardError) {
    std::string captured = dir_.file("stderr");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        {
            LogCapture log;
            SdlAudio audio;
            if (!audio.deviceOpen() && log.lines.size() != 1) _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(captured);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "");
}

// The loudest sample of each side in what the `disk` driver wrote (the
// mixer's default: 16-bit stereo).
struct Peaks {
    int left = 0, right = 0;
};
Peaks peaksOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Peaks p;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int16_t l, r;
        std::memcpy(&l, &bytes[i], 2);
        std::memcpy(&r, &bytes[i + 2], 2);
        p.left = std::max(p.left, std::abs(static_cast<int>(l)));
        p.right = std::max(p.right, std::abs(static_cast<int>(r)));
    }
    return p;
}

// Flags such as "music is playing" can be true while nothing is heard; the
// disk driver writes what reaches the device, so the sound itself is checked.
TEST_F(SdlAudioTest, MusicAndPannedEffectsReachTheDeviceAsSound) {
    struct Case {
        const char* name;
        bool music;
        float pan;
        bool leftHeard, rightHeard;
    };
    const Case cases[] = {
        {"music", true, 0.0f, true, true},
        {"effect panned left", false, -1.0f, true, false},
        {"effect panned right", false, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = dir_.file(std::string("heard-") + c.name + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            SdlAudio audio;
            ASSERT_TRUE(audio.deviceOpen());
            if (c.music)
                audio.playMusic(tone_, true);
            else
                audio.playEffect(tone_, true, 1.0f, c.pan, 1.0f);
            // The driver writes in real time, silence too from the moment the
            // device opens; on a loaded machine that can be a while before the
            // sound starts, so wait for a fifth of a second more than was
            // written when it did.
            std::error_code ec;
            const auto startSize = std::filesystem::file_size(out, ec);
            const auto wanted = (ec ? 0u : startSize) + 44100u * 4u / 5u;
            for (int waited = 0; waited < 5000; waited += 10) {
                if (std::filesystem::file_size(out, ec) > wanted && !ec) break;
                SDL_Delay(10);
            }
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        Peaks p = peaksOf(out);
        // The tone peaks at 8000.
        EXPECT_EQ(p.left > 4000, c.leftHeard) << p.left;
        EXPECT_EQ(p.right > 4000, c.rightHeard) << p.right;
        if (!c.leftHeard) {
            EXPECT_EQ(p.left, 0);
        }
        if (!c.rightHeard) {
            EXPECT_EQ(p.right, 0);
        }
    }
}

}  // namespace
