#include "app/common_class.h"

#include <map>
#include <utility>

#include "app/grown_up_settings.h"
#include "app/host.h"

void CommonClass::FullAd() {
    host().displayInterstitial();
}

void CommonClass::VideoAd() {
    host().showRewardedVideo();
}

void CommonClass::ExitPopup() {
    host().exitPopup();
}

void CommonClass::Vibrate(int ms) {
    // A grown-up who switched vibration off is never overruled by a scene.
    if (!grown_ups::isOn(grown_ups::Setting::Vibration)) return;
    host().vibrate(ms);
}

namespace {

struct OpenAlert {
    int tag;
    NativeAlert::Callback callback;
};

std::map<std::string, OpenAlert>& openAlerts() {
    static std::map<std::string, OpenAlert> alerts;
    return alerts;
}

int buttonKind(int button) {
    switch (button) {
        case -1:
            return 1;
        case -2:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

void NativeAlert::showNativeAlert(const std::string& title, const std::string& message,
                                  const std::string& button1, const std::string& button2,
                                  const std::string& button3, int tag, Callback callback) {
    std::string id = host().showNativeAlert(title, message, button1, button2, button3);
    // No id means no alert on screen: nothing will ever be dismissed, so
    // there is nothing to wait for.
    if (id.empty()) return;
    openAlerts().insert_or_assign(std::move(id), OpenAlert{tag, std::move(callback)});
}

void NativeAlert::alertDidDismiss(const std::string& id, int button) {
    auto it = openAlerts().find(id);
    if (it == openAlerts().end()) return;
    // Out of the table before the call, so a callback that opens the next
    // alert (which may get the same id back) or dismisses again is safe.
    OpenAlert alert = std::move(it->second);
    openAlerts().erase(it);
    if (alert.callback) alert.callback(alert.tag, buttonKind(button));
}

int NativeAlert::openCount() {
    return static_cast<int>(openAlerts().size());
}

void NativeAlert::reset() {
    openAlerts().clear();
}
