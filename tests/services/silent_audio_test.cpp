/*
 * Builds a folder of good, broken and odd sound paths around one generated tone, then asks a fresh
 * SilentAudio to play each path three times, twice as an effect and once as music. The three
 * requests must be recorded as events whatever the path holds, while the log gets no line for a
 * good file and exactly one for a bad one, naming both the fault and the file. Most broken files
 * are made by cutting or extending the tone's own bytes.
 */
#include "engine/services/silent_audio.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "mp3_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SilentAudio, ReportsAMissingOrBrokenSoundOnceAndStillRecordsIt) {
    TempDir dir;
    ASSERT_TRUE(writeToneMp3(dir.file("tone.mp3"), 0.3));
    const std::string tone = bytesOf(dir.file("tone.mp3"));
    std::ofstream(dir.file("text.mp3")) << "not a sound";
    std::ofstream(dir.file("empty.mp3"));
    // Four bytes are fewer than the ten of an ID3v2 header, so the tag cannot be complete.
    std::ofstream(dir.file("tag-only.mp3"), std::ios::binary) << "ID3\x04";
    // An ID3v2 tag of 20 bytes, then the frames; an ID3v1 tag after them.
    std::ofstream(dir.file("tagged.mp3"), std::ios::binary)
        << std::string("ID3\x04\0\0\0\0\0\x14", 10) << std::string(20, '\0') << tone << "TAG"
        << std::string(125, ' ');
    std::ofstream(dir.file("cut.mp3"), std::ios::binary) << tone.substr(0, tone.size() - 50);
    // The junk starts right after the last frame, so the offset reported equals the tone's size.
    std::ofstream(dir.file("tail.mp3"), std::ios::binary) << tone << "junk at the end";
    std::filesystem::create_directory(dir.file("folder.mp3"));
    // Opening a FIFO to read blocks until a writer comes, and /dev/zero never ends, so the file
    // type has to be checked before any reading.
    ASSERT_EQ(mkfifo(dir.file("fifo.mp3").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.mp3"));
    // A link to itself fails with a loop error, not with "no such file", so it is not expected to
    // count as missing like the dangling link.
    std::filesystem::create_symlink(dir.file("loop.mp3"), dir.file("loop.mp3"));
    std::filesystem::create_symlink(dir.file("gone.mp3"), dir.file("dangling.mp3"));
    struct Case {
        const char* file;
        std::string reported;  // empty: nothing
    };
    const Case cases[] = {
        {"tone.mp3", ""},
        {"tagged.mp3", ""},
        {"nowhere.mp3", "sound missing: "},
        {"dangling.mp3", "sound missing: "},
        {"text.mp3", "not an MP3"},
        {"empty.mp3", "no MP3 frames"},
        {"tag-only.mp3", "ID3 tag runs past the end"},
        {"cut.mp3", "frames stop short"},
        {"tail.mp3", "no MP3 frame at byte " + std::to_string(tone.size())},
        {"folder.mp3", "is not a regular file"},
        {"fifo.mp3", "is not a regular file"},
        {"zero.mp3", "is not a regular file"},
        {"loop.mp3", "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new player for each case starts with nothing reported yet.
        engine::SilentAudio audio;
        LogCapture log;
        std::string path = dir.file(c.file);
        audio.playEffect(path, false, 1, 0, 1);
        audio.playEffect(path, false, 1, 0, 1);
        audio.playMusic(path, true);
        EXPECT_EQ(audio.events().size(), 3u);
        if (c.reported.empty()) {
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.reported), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        }
    }
}

}  // namespace
