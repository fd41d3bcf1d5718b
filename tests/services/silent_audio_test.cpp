/*
 * Plays each of several good and bad sound files three times through SilentAudio, twice as an
 * effect and once as music. Checks that all three calls are recorded and that a bad file is logged
 * once, with its name.
 */
#include "engine/services/silent_audio.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "mp3_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SilentAudio, ReportsAMissingOrBrokenSoundOnceAndStillRecordsIt) {
    TempDir dir;
    ASSERT_TRUE(writeToneMp3(dir.file("tone.mp3"), 0.1));
    std::ofstream(dir.file("text.mp3")) << "not a sound";
    std::ofstream(dir.file("empty.mp3"));
    // A bare start of an ID3 tag, with no audio after it, must already pass without a report.
    std::ofstream(dir.file("tagged.mp3"), std::ios::binary) << "ID3\x04";
    struct Case {
        const char* file;
        const char* reported;  // empty: nothing
    };
    const Case cases[] = {
        {"tone.mp3", ""},
        {"tagged.mp3", ""},
        {"nowhere.mp3", "sound missing: "},
        {"text.mp3", "unreadable: "},
        {"empty.mp3", "unreadable: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::SilentAudio audio;
        LogCapture log;
        std::string path = dir.file(c.file);
        audio.playEffect(path, false, 1, 0, 1);
        audio.playEffect(path, false, 1, 0, 1);
        audio.playMusic(path, true);
        EXPECT_EQ(audio.events().size(), 3u);
        if (*c.reported == '\0') {
            // The streamed `front()` is evaluated only when the check fails, so an empty list is
            // never read.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.reported), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        }
    }
}

}  // namespace
