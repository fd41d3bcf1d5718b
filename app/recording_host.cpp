/*
 * Sends the program's host calls to the installed host or, while none is installed, to one shared
 * recorder that only writes each call down. Every override records its line before it makes its
 * answer.
 */
#include "app/recording_host.h"

#include <utility>

namespace {

Host* g_host = nullptr;

}  // namespace

Host& host() {
    return g_host ? *g_host : defaultRecordingHost();
}

void setHost(Host* h) {
    // Only the pointer is kept, so the caller keeps the host alive while installed; nullptr brings
    // the recorder back.
    g_host = h;
}

RecordingHost& defaultRecordingHost() {
    static RecordingHost h;
    return h;
}

void resetDefaultHost() {
    // Assigning over the static keeps its address, so references handed out earlier stay good.
    defaultRecordingHost() = RecordingHost();
}

void RecordingHost::displayInterstitial() {
    record("displayInterstitial");
}

void RecordingHost::showRewardedVideo() {
    record("ShowRewardedVideo");
}

void RecordingHost::exitPopup() {
    record("ExitPopup");
}

void RecordingHost::vibrate(int ms) {
    record("vibrate " + std::to_string(ms));
}

std::string RecordingHost::showNativeAlert(const std::string& title, const std::string& message,
                                           const std::string& button1, const std::string& button2,
                                           const std::string& button3) {
    record("showNativeAlert " + title);
    return std::to_string(++alerts_);
}

PhotoSaved RecordingHost::savePhoto(const std::string& png) {
    record("savePhoto");
    // A refusal leaves lastPhoto and the count alone: after photo-1.png and a refusal, the next
    // success is photo-2.png.
    if (!photoFailure.empty()) return {false, {}, photoFailure};
    lastPhoto = png;
    return {true, "photo-" + std::to_string(++photos) + ".png", {}};
}

void RecordingHost::record(std::string line) {
    // The observer goes first, because the move below gives the line away.
    if (observer_) observer_(line);
    calls.add(std::move(line));
}
