#pragma once
// What the game asks of the host activity: ads, the exit dialog, vibration and
// the native alert. Every host (the desktop window, the headless runner, the
// JNI bridge) implements it; the game reaches it only through host().

#include <string>

class Host {
  public:
    virtual ~Host() = default;
    virtual void displayInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void exitPopup() = 0;
    virtual void vibrate(int ms) = 0;
    // Returns the host's identifier of the shown alert; empty when no alert
    // could be shown.
    virtual std::string showNativeAlert(const std::string& title, const std::string& message,
                                        const std::string& button1, const std::string& button2,
                                        const std::string& button3) = 0;
};

// The installed host, or the built-in recording one (defaultRecordingHost()).
Host& host();
// Not owned; the host must outlive its use. nullptr puts the built-in one back.
void setHost(Host* h);
