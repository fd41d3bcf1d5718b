#include "host/desktop/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "app/host.h"
#include "app/host_callbacks.h"
#include "app/recording_host.h"
#include "engine/core/log.h"
#include "engine/render/font.h"

namespace desktop {

namespace {

// The game's warm palette, so a placeholder looks like part of it.
struct Rgb {
    double r, g, b;
};
constexpr Rgb kCream{1.0, 0.957, 0.871};
constexpr Rgb kSaffron{1.0, 0.478, 0.102};
constexpr Rgb kMarigold{1.0, 0.706, 0.071};
constexpr Rgb kRani{0.91, 0.196, 0.498};
constexpr Rgb kMaroon{0.541, 0.11, 0.243};
constexpr Rgb kInk{0.361, 0.09, 0.2};
constexpr Rgb kLeaf{0.298, 0.659, 0.235};
constexpr const char* kFont = "Marker Felt.ttf";

void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kQuarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, Rgb fill, Rgb edge) {
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.12);
    setRgb(cr, fill);
    cairo_fill_preserve(cr);
    setRgb(cr, edge);
    cairo_set_line_width(cr, std::max(2.0, w * 0.008));
    cairo_stroke(cr);
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c) {
    engine::setTextFont(cr, kFont, static_cast<float>(size));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    setRgb(cr, c);
    cairo_show_text(cr, text.c_str());
}

void dim(cairo_t* cr, double w, double h, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    setRgb(cr, kInk, alpha);
    cairo_fill(cr);
}

}  // namespace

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
        std::string id = recorder.showNativeAlert(title, message, button1, button2, button3);
        return desktop.answerAlert(id, title, message, button1, button2, button3);
    }

    DesktopHost& desktop;
    RecordingHost recorder;
    bool installed = false;
};

DesktopHost::DesktopHost(Config config)
    : config_(config), adapter_(std::make_unique<Adapter>(*this)) {}

DesktopHost::~DesktopHost() {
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

const std::vector<std::string>& DesktopHost::calls() const {
    return adapter_->recorder.calls;
}

void DesktopHost::displayInterstitial() {
    if (config_.window) screens_.push_back({Screen::Interstitial});
}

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
        if (!pressed) return {};
        // The game learns of the answer between frames, after it has
        // remembered the alert under the id returned here.
        alertsDue_.emplace_back(id, *pressed);
    }
    return id;
}

void DesktopHost::deliverDue() {
    for (; videosDue_ > 0; --videosDue_) {
        if (config_.videoFails) {
            VideoFail();
        } else {
            VideoDone();
        }
    }
    auto alerts = std::move(alertsDue_);
    alertsDue_.clear();
    for (const auto& [id, button] : alerts) alertDidDismiss(id, button);
}

void DesktopHost::advance(double seconds) {
    if (screens_.empty()) return;
    Showing& front = screens_.front();
    front.seconds += seconds;
    if (front.screen == Screen::Interstitial && front.seconds >= kInterstitialSeconds)
        finishFront();
    else if (front.screen == Screen::Video && front.seconds >= kVideoSeconds)
        finishFront();
}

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

void DesktopHost::backKey() {
    if (!screens_.empty() && screens_.front().screen != Screen::Video) finishFront();
}

std::pair<int, int> DesktopHost::takeShake() {
    if (shakeLeft_ <= 0) return {0, 0};
    --shakeLeft_;
    ++shakeStep_;
    // Alternating sides, dying away: reads as a buzz, not a drift.
    int amplitude = 2 + shakeLeft_ / 2;
    int side = (shakeStep_ % 2 == 0) ? 1 : -1;
    return {side * amplitude, (shakeStep_ % 3 - 1) * amplitude / 2};
}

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
    cairo_surface_flush(frame);
    return true;
}

void DesktopHost::drawInterstitial(cairo_t* cr, double w, double h, const Showing& s) const {
    dim(cr, w, h, 0.85);
    panel(cr, w * 0.1, h * 0.2, w * 0.8, h * 0.6, kCream, kSaffron);
    centredText(cr, "Advertisement", w / 2, h * 0.36, w * 0.09, kMaroon);
    centredText(cr, "a placeholder for the ad network", w / 2, h * 0.46, w * 0.035, kInk);
    int left = static_cast<int>(std::ceil(kInterstitialSeconds - s.seconds));
    centredText(cr, "closes in " + std::to_string(std::max(left, 0)) + " s - click to close", w / 2,
                h * 0.66, w * 0.035, kRani);
}

void DesktopHost::drawVideo(cairo_t* cr, double w, double h, const Showing& s) const {
    dim(cr, w, h, 0.92);
    panel(cr, w * 0.1, h * 0.22, w * 0.8, h * 0.56, kMaroon, kMarigold);
    centredText(cr, "Rewarded video", w / 2, h * 0.34, w * 0.08, kCream);
    int left = static_cast<int>(std::ceil(kVideoSeconds - s.seconds));
    centredText(cr, std::to_string(std::max(left, 0)), w / 2, h * 0.5, w * 0.2, kMarigold);
    // The progress bar fills as the countdown runs.
    double progress = std::clamp(s.seconds / kVideoSeconds, 0.0, 1.0);
    roundedRect(cr, w * 0.2, h * 0.64, w * 0.6, h * 0.03, h * 0.015);
    setRgb(cr, kInk);
    cairo_fill(cr);
    if (progress > 0) {
        roundedRect(cr, w * 0.2, h * 0.64, w * 0.6 * progress, h * 0.03,
                    std::min(h * 0.015, w * 0.3 * progress));
        setRgb(cr, kSaffron);
        cairo_fill(cr);
    }
    const char* outcome = config_.videoFails ? "this one will fail" : "watch to the end";
    centredText(cr, outcome, w / 2, h * 0.73, w * 0.035, kCream);
}

void DesktopHost::drawExit(cairo_t* cr, double w, double h) const {
    dim(cr, w, h, 0.6);
    panel(cr, w * 0.15, h * 0.36, w * 0.7, h * 0.28, kCream, kSaffron);
    centredText(cr, "Leave the game?", w / 2, h * 0.44, w * 0.07, kMaroon);
    for (auto [box, label, colour] :
         {std::tuple{yesButton(), "Yes", kRani}, std::tuple{noButton(), "No", kLeaf}}) {
        panel(cr, box.x, box.y, box.w, box.h, colour, kInk);
        centredText(cr, label, box.x + box.w / 2, box.y + box.h / 2, w * 0.05, kCream);
    }
}

}  // namespace desktop
