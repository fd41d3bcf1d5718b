// The host bridge seen from the game: CommonClass and NativeAlert against the
// recording host, and the host's callbacks against the in-memory store, the
// recording platform and the director.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/common_class.h"
#include "app/globals.h"
#include "app/host_callbacks.h"
#include "app/process_state.h"
#include "app/recording_host.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/services/memory_store.h"
#include "engine/services/recording_audio.h"
#include "engine/services/services.h"
#include "tests/support/log_capture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test runs between two resets of the process state, because the host, the store, the
// platform and the director are reached through globals that would otherwise carry over. Outgoing
// calls go through CommonClass and NativeAlert and are read back as lines of text from a recording
// host. Incoming ones are made by calling alertDidDismiss, VideoDone, Pause and the like directly,
// as the host would. An alert ties the two directions together: the id the host returns when
// showing it is the one its dismissal must name.
class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    RecordingHost& recorded() { return defaultRecordingHost(); }

    LogCapture capturedLog;
    // Bound to a member of capturedLog, so it has to stay declared after it: members are
    // initialised in declaration order.
    std::vector<std::string>& logLines = capturedLog.lines;
};

TEST_F(HostBridgeTest, CommonClassReachesTheHostInTheTraceWords) {
    std::vector<std::string> observed;
    recorded().setObserver([&](const std::string& line) { observed.push_back(line); });

    CommonClass::FullAd();
    CommonClass::VideoAd();
    CommonClass::ExitPopup();
    CommonClass::Vibrate(60);
    // Only the title reaches the trace line; the message, the buttons and tag 7 leave no mark in
    // it.
    NativeAlert::showNativeAlert("Rate us", "Do you like it?", "Yes", "No", "Later", 7, nullptr);

    EXPECT_THAT(recorded().calls,
                ElementsAre("displayInterstitial", "ShowRewardedVideo", "ExitPopup", "vibrate 60",
                            "showNativeAlert Rate us"));
    // The observer must hear the same lines in the same order as the recorder keeps them.
    EXPECT_EQ(observed, std::vector<std::string>(recorded().calls.begin(), recorded().calls.end()));
}

TEST_F(HostBridgeTest, AnInstalledHostReplacesTheDefaultUntilRemoved) {
    RecordingHost installed;
    setHost(&installed);
    CommonClass::Vibrate(60);
    // A null host brings the default recorder back, so the next call must land there and not in
    // `installed`.
    setHost(nullptr);
    CommonClass::FullAd();

    EXPECT_THAT(installed.calls, ElementsAre("vibrate 60"));
    EXPECT_THAT(recorded().calls, ElementsAre("displayInterstitial"));
}

TEST_F(HostBridgeTest, DismissalReportsTheTagAndTheButtonKind) {
    struct Case {
        int button;
        int kind;
    };
    // Button -1 gives kind 1 and -2 gives kind -1; -3 and the buttons from 0 up all give 0.
    const Case cases[] = {{-1, 1}, {-2, -1}, {-3, 0}, {0, 0}, {1, 0}, {2, 0}};
    // Counts along with the recording host's ids, so each pass must show exactly one alert.
    int shown = 0;
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        // The tag differs in each case (39 for button -1, 42 for button 2), so a callback reached
        // through the wrong alert would be noticed.
        NativeAlert::showNativeAlert("t", "m", "a", "b", "c", 40 + c.button,
                                     [&](int tag, int kind) { got.emplace_back(tag, kind); });
        // The recording host numbers its alerts "1", "2", ...
        NativeAlert::alertDidDismiss(std::to_string(++shown), c.button);
        EXPECT_THAT(got, ElementsAre(std::pair(40 + c.button, c.kind))) << "button " << c.button;
    }
    EXPECT_EQ(NativeAlert::openCount(), 0);
}

TEST_F(HostBridgeTest, AnAlertFiresOnceAndUnknownIdsAreIgnored) {
    std::vector<int> tags;
    auto keep = [&](int tag, int) { tags.push_back(tag); };
    NativeAlert::showNativeAlert("first", "", "ok", "", "", 1, keep);   // id "1"
    NativeAlert::showNativeAlert("second", "", "ok", "", "", 2, keep);  // id "2"

    // Neither an id that was not handed out nor an empty one may reach a callback.
    NativeAlert::alertDidDismiss("3", -1);
    NativeAlert::alertDidDismiss("", -1);
    EXPECT_THAT(tags, IsEmpty());

    NativeAlert::alertDidDismiss("2", -1);
    // The first dismissal used the alert up, so the repeat must neither add a second 2 nor touch
    // alert "1", which is still open.
    NativeAlert::alertDidDismiss("2", -1);
    EXPECT_THAT(tags, ElementsAre(2));
    EXPECT_EQ(NativeAlert::openCount(), 1);

    NativeAlert::alertDidDismiss("1", -2);
    EXPECT_THAT(tags, ElementsAre(2, 1));
    EXPECT_EQ(NativeAlert::openCount(), 0);
}

// A host whose alert ids repeat, as a host that numbers per dialog might.
class SameIdHost : public RecordingHost {
  public:
    std::string showNativeAlert(const std::string& title, const std::string& message,
                                const std::string& b1, const std::string& b2,
                                const std::string& b3) override {
        // The base class still records the call; only the id it returns is replaced.
        RecordingHost::showNativeAlert(title, message, b1, b2, b3);
        return id;
    }
    // Tests may change it before showing an alert; an empty id stands for a host that could not
    // show one.
    std::string id = "A";
};

TEST_F(HostBridgeTest, ACallbackMayOpenTheNextAlertUnderTheSameId) {
    SameIdHost same;
    setHost(&same);
    std::vector<int> tags;
    // The first callback captures this by reference, so it has to live until that callback has
    // run.
    NativeAlert::Callback second = [&](int tag, int) { tags.push_back(tag); };
    NativeAlert::showNativeAlert("one", "", "ok", "", "", 1, [&](int tag, int) {
        tags.push_back(tag);
        NativeAlert::showNativeAlert("two", "", "ok", "", "", 2, second);
    });

    NativeAlert::alertDidDismiss("A", -1);
    // The first alert must leave the table before its callback runs. Removed afterwards, by id, it
    // would take the second "A" with it and the count here would be 0.
    EXPECT_EQ(NativeAlert::openCount(), 1);
    NativeAlert::alertDidDismiss("A", -1);
    EXPECT_THAT(tags, ElementsAre(1, 2));
    EXPECT_EQ(NativeAlert::openCount(), 0);
}

TEST_F(HostBridgeTest, AnAlertTheHostCouldNotShowIsNotKept) {
    SameIdHost failing;
    failing.id = "";
    setHost(&failing);
    bool called = false;
    NativeAlert::showNativeAlert("t", "m", "a", "b", "c", 1, [&](int, int) { called = true; });

    EXPECT_EQ(NativeAlert::openCount(), 0);
    // Even a dismissal that names the empty id must find nothing to call.
    NativeAlert::alertDidDismiss("", -1);
    EXPECT_FALSE(called);
}

TEST_F(HostBridgeTest, VideoDoneUnlocksOnlyTheActivityInPlayAndFlushes) {
    auto& store = dynamic_cast<engine::MemoryStore&>(engine::store());
    store.setInt("LV2Vedio", 1);
    store.setInt("LV3Vedio", 1);
    // Selects the key that VideoDone clears: 3 means "LV3Vedio", so "LV2Vedio" must keep its 1.
    WhichLevel = 3;
    const int flushesBefore = store.flushCount();

    VideoDone();

    EXPECT_EQ(store.getInt("LV3Vedio"), 0);
    // Unlocking writes a 0 and keeps the key; it does not remove the entry.
    EXPECT_TRUE(store.has("LV3Vedio"));
    EXPECT_EQ(store.getInt("LV2Vedio"), 1);
    EXPECT_EQ(store.flushCount(), flushesBefore + 1);
    EXPECT_THAT(logLines, ElementsAre("videoaddone 3"));
}

// Remembers the title too, which the default platform drops.
class TitledPlatform : public engine::Platform {
  public:
    void openUrl(const std::string&) override {}
    void messageBox(const std::string& text, const std::string& title) override {
        boxes.emplace_back(text, title);
    }
    std::vector<std::pair<std::string, std::string>> boxes;
};

TEST_F(HostBridgeTest, VideoFailShowsTheMessageWithAnEmptyTitle) {
    TitledPlatform platform;
    engine::setPlatform(&platform);
    VideoFail();
    EXPECT_THAT(platform.boxes,
                ElementsAre(std::pair<std::string, std::string>("Video Ads not available!", "")));
    // A failed video must not unlock or store anything.
    EXPECT_TRUE(engine::store().entries().empty());
}

TEST_F(HostBridgeTest, PauseAndResumeStopTheClockAndLeaveTheMusicAlone) {
    auto& audio = dynamic_cast<engine::RecordingAudio&>(engine::audio());
    audio.playMusic("Bg_Sound.mp3", true);
    // Drops the event of starting the music, so that the check at the end sees only what Pause and
    // Resume cause.
    audio.clearEvents();
    auto& director = engine::Director::instance();

    Pause();
    EXPECT_TRUE(director.isPaused());
    // Pauses are not counted: after two of them a single Resume must restart the clock.
    Pause();
    EXPECT_TRUE(director.isPaused());
    Resume();
    EXPECT_FALSE(director.isPaused());

    EXPECT_THAT(audio.events(), IsEmpty());
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(HostBridgeTest, ScaleMyViewStoresOnlyALoadedAd) {
    ScaleMyView(false);
    // Checks for the key itself, since a stored false would read the same as no entry.
    EXPECT_FALSE(engine::store().has("isAdLoaded"));
    ScaleMyView(true);
    EXPECT_TRUE(engine::store().getBool("isAdLoaded"));
    // A later "not loaded" does not take the flag back.
    ScaleMyView(false);
    EXPECT_TRUE(engine::store().getBool("isAdLoaded"));
}

}  // namespace
