#pragma once
// The game's one door to the host activity. CommonClass asks for ads, the exit
// dialog and vibration; NativeAlert opens a native alert and routes its
// dismissal back to the caller. Every call is fire-and-forget.

#include <functional>
#include <string>

class CommonClass {
  public:
    static void FullAd();
    static void VideoAd();
    static void ExitPopup();
    static void Vibrate(int ms);
};

class NativeAlert {
  public:
    // Called with the tag given to showNativeAlert and the button kind: 1 for
    // the positive button, -1 for the negative one, 0 for any other.
    using Callback = std::function<void(int tag, int buttonKind)>;

    static void showNativeAlert(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3, int tag, Callback callback);
    // The host's report that alert `id` was closed with `button` (the host's
    // button code: -1 positive, -2 negative, -3 neutral). An id that is not
    // open is ignored.
    static void alertDidDismiss(const std::string& id, int button);

    // Alerts shown and not yet dismissed.
    static int openCount();
    // Forgets every open alert (tests).
    static void reset();
};
