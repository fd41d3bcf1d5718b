#pragma once
// The desktop's answer to what the game asks of its host. Headless, every call
// is only recorded (and traced) and a rewarded video completes at the start of
// the next frame. In a window, ads and the exit dialog are short placeholder
// screens the host draws over the game's frame, and vibration shakes the window.
// Either way the game's callbacks are delivered between frames.

#include <cairo.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/recent_lines.h"
#include "host/desktop/placeholder_painting.h"

// The game's Host interface is implemented by an adapter inside
// desktop_host.cpp, installed with install(), so the window and the runner see
// only what they drive.
namespace desktop {

class DesktopHost {
  public:
    struct Config {
        bool window = false;
        bool videoFails = false;
        // Headless: a video stays pending; the script answers it.
        bool videoManual = false;
    };
    // The placeholder lengths, in seconds.
    static constexpr double kInterstitialSeconds = 2.0;
    static constexpr double kVideoSeconds = 3.0;
    static constexpr int kShakeFrames = 12;

    explicit DesktopHost(Config config);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Makes this the game's host (setHost) until uninstall() or destruction.
    void install();
    void uninstall();

    // Each call in the trace's words: "displayInterstitial", "vibrate 60".
    using CallObserver = std::function<void(const std::string& line)>;
    void setCallObserver(CallObserver observer);
    // The window's native alert: shows the dialog with the labelled ones of the
    // three buttons and returns the Android code of the one pressed (-1, -2 or
    // -3 for the first, second, third; 0 when closed without one), or nothing
    // when no dialog could be shown.
    using AlertPresenter =
        std::function<std::optional<int>(const std::string& title, const std::string& message,
                                         const std::vector<std::string>& buttons)>;
    void setAlertPresenter(AlertPresenter presenter) { alertPresenter_ = std::move(presenter); }

    // Between frames, before the game's next one: the callbacks now due.
    void deliverDue();

    // ---- the window's placeholders ----------------------------------------
    // Wall-clock time passing while a placeholder shows.
    void advance(double seconds);
    // While a placeholder shows, the game hears no input.
    bool holdsInput() const { return !screens_.empty(); }
    // The frame the placeholders are drawn on and clicked in, in pixels.
    void setFrameSize(double width, double height) { frameW_ = width, frameH_ = height; }
    // A click in frame pixels (origin top left).
    void click(double x, double y);
    // The back key answers the exit dialog with No.
    void backKey();
    // Draws the showing placeholder over frame (a design-size copy of the
    // game's frame); false when none shows.
    bool drawOverlay(cairo_surface_t* frame) const;
    bool quitRequested() const { return quit_; }
    // The window's offset from its rest position this frame; (0, 0) when still.
    std::pair<int, int> takeShake();
    // The calls so far in the trace's words: counted, the latest in order.
    const engine::RecentLines& calls() const;

  private:
    // What the game asks, after the adapter has recorded it.
    void displayInterstitial();
    void showRewardedVideo();
    void exitPopup();
    void vibrate(int ms);
    std::string answerAlert(const std::string& id, const std::string& title,
                            const std::string& message, const std::string& button1,
                            const std::string& button2, const std::string& button3);

    enum class Screen { Interstitial, Video, Exit };
    struct Showing {
        Screen screen;
        double seconds = 0.0;
    };
    void finishFront();
    void drawInterstitial(cairo_t* cr, double w, double h, const Showing& s) const;
    void drawVideo(cairo_t* cr, double w, double h, const Showing& s) const;
    void drawExit(cairo_t* cr, double w, double h) const;
    using Box = ScreenBox;
    Box yesButton() const;
    Box noButton() const;

    struct Adapter;
    Config config_;
    std::unique_ptr<Adapter> adapter_;
    AlertPresenter alertPresenter_;
    std::deque<Showing> screens_;
    // Rewarded videos that ended and whose callback is due.
    int videosDue_ = 0;
    std::vector<std::pair<std::string, int>> alertsDue_;
    int shakeLeft_ = 0;
    int shakeStep_ = 0;
    bool quit_ = false;
    double frameW_ = 768, frameH_ = 1024;
};

}  // namespace desktop
