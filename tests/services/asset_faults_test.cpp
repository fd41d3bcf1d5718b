// Every way the engine says a named file could not be used reads as an asset
// fault, and none of its other lines do: tests and random play fail on exactly
// these.
#include "engine/core/asset_faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/nodes/particle_config.h"
#include "engine/services/assets.h"
#include "engine/services/font.h"
#include "engine/services/picture_cache.h"
#include "engine/services/silent_audio.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(AssetFaults, EveryFileTheEngineCannotUseIsOne) {
    TempDir dir;
    // These files exist but hold plain text, so they reach the decoding step and fail there, while
    // the "gone" names are never created and fail at lookup. Sound and music use different names,
    // so neither case relies on a file the other has already used.
    for (const char* name : {"bad.png", "bad.plist", "bad.ttf", "bad.mp3", "bad_music.mp3"})
        std::ofstream(dir.file(name)) << "not what the name says";
    engine::setAssetRoot(dir.path().string());
    engine::SilentAudio audio;
    struct Case {
        const char* what;
        // The audio cases capture the player by reference, so it has to outlive this table.
        std::function<void()> use;
    };
    const Case cases[] = {
        {"missing picture", [] { engine::loadPicture("gone.png"); }},
        {"broken picture", [] { engine::loadPicture("bad.png"); }},
        {"missing sound", [&] { audio.playEffect("gone.mp3", false, 1, 0, 1); }},
        {"broken sound", [&] { audio.playEffect("bad.mp3", false, 1, 0, 1); }},
        {"missing music", [&] { audio.playMusic("gone_music.mp3", true); }},
        {"broken music", [&] { audio.playMusic("bad_music.mp3", true); }},
        {"missing particles", [] { engine::loadParticleConfig("gone.plist"); }},
        {"broken particles", [] { engine::loadParticleConfig("bad.plist"); }},
        {"missing font", [] { engine::fontFace("gone.ttf"); }},
        {"broken font", [] { engine::fontFace("bad.ttf"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, opened before the call, keeps one case's lines from
        // satisfying the next.
        LogCapture log;
        c.use();
        // Without this check a failure that logs nothing would pass, because the loop below would
        // run zero times.
        ASSERT_FALSE(log.lines.empty());
        for (const std::string& line : log.lines) EXPECT_TRUE(engine::isAssetFault(line)) << line;
    }
    engine::clearPictureCache();
    engine::clearParticleConfigCache();
}

// Several of these also report trouble, such as a full disk or an unavailable audio device, but
// none is about a named asset file, so matching on loose words like "audio" or "cannot" would fail
// here.
TEST(AssetFaults, TheOtherLinesAreNot) {
    for (const char* line :
         {"touch cancelled", "store: cannot flush (disk full)", "Vec2(300, 12)",
          "audio: no sound, SDL audio unavailable (none)", "launch: no first scene installed",
          "puzzle: there is no level 30; showing level 1", "videoaddone 3", "Canvas: refused"})
        EXPECT_FALSE(engine::isAssetFault(line)) << line;
}

}  // namespace
