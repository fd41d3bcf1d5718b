#pragma once
// What the game asks of the host activity: ads, the exit dialog, vibration,
// the native alert and keeping a photo. Every host (the desktop window, the headless runner, the
// JNI bridge) implements it; the game reaches it only through host().

#include <string>

// Where a photo went: saved, with where it is now (a file's path), or not,
// with the reason in a few words ("Permission denied").
struct PhotoSaved {
    bool saved = false;
    std::string where;
    std::string reason;
};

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
    // Keeps a photo the child took: `png` is the whole PNG file. The desktop
    // saves it in the user's pictures folder, the browser offers it as a
    // download, the phone hands it to the Java host. A host that cannot keep
    // photos says so.
    virtual PhotoSaved savePhoto(const std::string& png) {
        (void)png;
        return {false, {}, "this host cannot keep photos"};
    }
};

// The installed host, or the built-in recording one (defaultRecordingHost()).
Host& host();
// Not owned; the host must outlive its use. nullptr puts the built-in one back.
void setHost(Host* h);
