#pragma once
// A host that shows nothing but remembers its calls in the trace's words
// ("vibrate 60"), counted and the latest in order: the default before a real
// host is installed, what tests and the monkey read, and what the headless
// runner prints as `host ...` lines (through the observer, as they happen).

#include <functional>
#include <string>

#include "app/host.h"
#include "engine/core/recent_lines.h"

class RecordingHost : public Host {
  public:
    using Observer = std::function<void(const std::string& line)>;

    void displayInterstitial() override;
    void showRewardedVideo() override;
    void exitPopup() override;
    void vibrate(int ms) override;
    // Hands out "1", "2", ... in call order.
    std::string showNativeAlert(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3) override;
    // Keeps the last photo's bytes (not every one: a long random run takes
    // many) and answers "photo-1.png", "photo-2.png", ..., or, while
    // photoFailure is set, that reason.
    PhotoSaved savePhoto(const std::string& png) override;

    // Called with each line as it is recorded.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    engine::RecentLines calls;
    std::string lastPhoto;
    int photos = 0;
    std::string photoFailure;

  private:
    void record(std::string line);

    Observer observer_;
    int alerts_ = 0;
};

// The host that host() returns while none is installed.
RecordingHost& defaultRecordingHost();
// Forgets the default host's calls, observer and alert numbering (tests).
void resetDefaultHost();
