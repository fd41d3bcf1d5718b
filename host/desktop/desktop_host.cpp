/*
 * Plays the phone's part on a desktop. The game calls the Adapter, which records the call and
 * passes it to DesktopHost; with a window, ads and the exit dialog then queue in screens_, where
 * only the front one is drawn, timed and clicked. Results are not reported from inside the
 * request: finished videos and alert answers wait until deliverDue() calls the game back, so the
 * owner has to keep calling advance() and deliverDue().
 */
#include "host/desktop/desktop_host.h"

#include <cmath>

#include "app/host.h"
#include "app/host_callbacks.h"
#include "app/recording_host.h"
#include "engine/core/log.h"
#include "host/desktop/photo_folder.h"
#include "host/desktop/placeholder_painting.h"

namespace desktop {

// The game's Host: records each call in the trace's words, then lets the
// desktop host act on it.
struct DesktopHost::Adapter : public Host {
    explicit Adapter(DesktopHost& owner) : desktop(owner) {}
    void displayInterstitial() override {
        recorder.displayInterstitial();
        desktop.displayInterstitial();
    }
    void showRewardedVideo() override {
        recorder.showRewardedVideo();
        desktop.showRewardedVideo();
    }
    void exitPopup() override {
        recorder.exitPopup();
        desktop.exitPopup();
    }
    void vibrate(int ms) override {
        recorder.vibrate(ms);
        desktop.vibrate(ms);
    }
    std::string showNativeAlert(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3) override {
        // The recorder makes the id, and the same id comes back with the answer, so the game can
        // match the two.
        std::string id = recorder.showNativeAlert(title, message, button1, button2, button3);
        return desktop.answerAlert(id, title, message, button1, button2, button3);
    }
    PhotoSaved savePhoto(const std::string& png) override {
        recorder.savePhoto(png);
        return savePhotoIn(photoFolder(), png);
    }

    DesktopHost& desktop;
    RecordingHost recorder;
    // Lets uninstall() clear the global host only if this one was installed; destroying a host
    // that never was leaves the current one in place.
    bool installed = false;
};

DesktopHost::DesktopHost(Config config)
    : config_(config), adapter_(std::make_unique<Adapter>(*this)) {}

DesktopHost::~DesktopHost() {
    // Without this the game would keep a pointer to an adapter that is about to be freed.
    uninstall();
}

void DesktopHost::install() {
    setHost(adapter_.get());
    adapter_->installed = true;
}

void DesktopHost::uninstall() {
    if (!adapter_->installed) return;
    setHost(nullptr);
    adapter_->installed = false;
}

void DesktopHost::setCallObserver(CallObserver observer) {
    adapter_->recorder.setObserver(std::move(observer));
}

const engine::RecentLines& DesktopHost::calls() const {
    return adapter_->recorder.calls;
}

void DesktopHost::displayInterstitial() {
    if (config_.window) screens_.push_back({Screen::Interstitial});
}

// With a window the video falls due when its screen ends. Headless it is due at the next
// deliverDue(), unless videoManual is set, when nothing is queued here.
void DesktopHost::showRewardedVideo() {
    if (config_.window) {
        screens_.push_back({Screen::Video});
    } else if (!config_.videoManual) {
        ++videosDue_;
    }
}

void DesktopHost::exitPopup() {
    // Headless there is nobody to ask; the dialog is only recorded.
    if (config_.window) screens_.push_back({Screen::Exit});
}

// The shake lasts kShakeFrames whatever ms says, and a new request restarts one that is running.
void DesktopHost::vibrate(int ms) {
    if (config_.window) {
        shakeLeft_ = kShakeFrames;
        shakeStep_ = 0;
    }
}

std::string DesktopHost::answerAlert(const std::string& id, const std::string& title,
                                     const std::string& message, const std::string& button1,
                                     const std::string& button2, const std::string& button3) {
    if (config_.window && alertPresenter_) {
        std::optional<int> pressed = alertPresenter_(title, message, {button1, button2, button3});
        // No button was pressed, so the empty id is returned and no answer is queued.
        if (!pressed) return {};
        // The game learns of the answer between frames, after it has
        // remembered the alert under the id returned here.
        alertsDue_.emplace_back(id, *pressed);
    }
    return id;
}

void DesktopHost::deliverDue() {
    // The count drops after the callback, so a video that falls due inside it is delivered in this
    // same loop: 1 rises to 2, drops to 1, and the loop runs again.
    for (; videosDue_ > 0; --videosDue_) {
        if (config_.videoFails) {
            VideoFail();
        } else {
            VideoDone();
        }
    }
    // The list is moved out first because a callback may open another alert and append to
    // alertsDue_ during the loop. That answer waits for the next call.
    auto alerts = std::move(alertsDue_);
    alertsDue_.clear();
    for (const auto& [id, button] : alerts) alertDidDismiss(id, button);
}

// Only the front screen ages, so one queued behind it gets its full time. The exit dialog has no
// time limit.
void DesktopHost::advance(double seconds) {
    if (screens_.empty()) return;
    Showing& front = screens_.front();
    front.seconds += seconds;
    if (front.screen == Screen::Interstitial && front.seconds >= kInterstitialSeconds)
        finishFront();
    else if (front.screen == Screen::Video && front.seconds >= kVideoSeconds)
        finishFront();
}

// Timeouts, clicks and the back key all end a screen here, so a video is counted as due exactly
// once. Its kind is read before the pop removes it.
void DesktopHost::finishFront() {
    if (screens_.empty()) return;
    if (screens_.front().screen == Screen::Video) ++videosDue_;
    screens_.pop_front();
}

void DesktopHost::click(double x, double y) {
    if (screens_.empty()) return;
    switch (screens_.front().screen) {
        case Screen::Interstitial:
            finishFront();
            break;
        case Screen::Video:
            // A rewarded video cannot be skipped.
            break;
        case Screen::Exit:
            if (yesButton().contains(x, y)) {
                quit_ = true;
                finishFront();
            } else if (noButton().contains(x, y)) {
                finishFront();
            }
            break;
    }
}

// On the exit dialog this acts like the No button: it closes and quit_ is untouched.
void DesktopHost::backKey() {
    if (!screens_.empty() && screens_.front().screen != Screen::Video) finishFront();
}

// Gives the next offset of the shake and uses up one step. With 6 left and step 0, the first calls
// return {-4, 0}, {4, 2} and {-3, -1}; the last comes from integer division, -3 / 2 = -1.
std::pair<int, int> DesktopHost::takeShake() {
    if (shakeLeft_ <= 0) return {0, 0};
    --shakeLeft_;
    ++shakeStep_;
    // Alternating sides, dying away: reads as a buzz, not a drift.
    int amplitude = 2 + shakeLeft_ / 2;
    int side = (shakeStep_ % 2 == 0) ? 1 : -1;
    return {side * amplitude, (shakeStep_ % 3 - 1) * amplitude / 2};
}

// click() and drawExit() both take the boxes from here, so what is drawn is what can be hit. In a
// frame 1000 wide, Yes spans 220 to 460 and No 540 to 780.
DesktopHost::Box DesktopHost::yesButton() const {
    return {frameW_ * 0.22, frameH_ * 0.52, frameW_ * 0.24, frameH_ * 0.07};
}

DesktopHost::Box DesktopHost::noButton() const {
    return {frameW_ * 0.54, frameH_ * 0.52, frameW_ * 0.24, frameH_ * 0.07};
}

bool DesktopHost::drawOverlay(cairo_surface_t* frame) const {
    if (screens_.empty()) return false;
    cairo_t* cr = cairo_create(frame);
    double w = cairo_image_surface_get_width(frame);
    double h = cairo_image_surface_get_height(frame);
    const Showing& front = screens_.front();
    switch (front.screen) {
        case Screen::Interstitial:
            drawInterstitial(cr, w, h, front);
            break;
        case Screen::Video:
            drawVideo(cr, w, h, front);
            break;
        case Screen::Exit:
            drawExit(cr, w, h);
            break;
    }
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the surface's pixels are read directly.
    cairo_surface_flush(frame);
    return true;
}

void DesktopHost::drawInterstitial(cairo_t* cr, double w, double h, const Showing& s) const {
    // Rounded up, so the countdown shows 3 with 2.3 seconds left and does not reach 0 while time
    // remains.
    paintInterstitial(cr, w, h, static_cast<int>(std::ceil(kInterstitialSeconds - s.seconds)));
}

void DesktopHost::drawVideo(cairo_t* cr, double w, double h, const Showing& s) const {
    paintRewardedVideo(cr, w, h, static_cast<int>(std::ceil(kVideoSeconds - s.seconds)),
                       s.seconds / kVideoSeconds, config_.videoFails);
}

void DesktopHost::drawExit(cairo_t* cr, double w, double h) const {
    paintExitDialog(cr, w, h, yesButton(), noButton());
}

}  // namespace desktop
