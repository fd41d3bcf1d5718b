#include "host/desktop/window_host.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace desktop {

namespace {

// After a stall (a dragged window, a message box) the game catches up a few
// frames, then lets the rest go rather than racing.
constexpr int kMaxCatchUpFrames = 4;
// Past this many changed boxes waiting to be shown, their bounding box is sent.
constexpr size_t kMaxPendingBoxes = 16;

engine::PixelBox boundingBox(const engine::PixelBox& a, const engine::PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

class Window {
  public:
    explicit Window(Session& session) : session_(session) {}
    ~Window();
    bool open(std::string& error);
    int run();

  private:
    void updateWindowSize();
    SDL_Surface* refreshScreen();
    bool drawIntoScreen(int w, int h);
    void handle(const SDL_Event& e);
    void mouse(engine::TouchPhase phase, int x, int y);
    engine::Vec2 toPixels(int x, int y) const;
    void takeChanges();
    void present(bool whole);
    void copyToScreen(cairo_surface_t* shown, bool scale, const std::vector<SDL_Rect>& rects);
    void screenshot();
    void shake();
    void background(bool away);
    std::optional<int> showAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons);

    Session& session_;
    SDL_Window* window_ = nullptr;
    // SDL's pixels of the window, asked for again only after a resize (or
    // when SDL refuses to show them), because asking may free the old ones.
    SDL_Surface* screen_ = nullptr;
    // The window's own pixels are SDL's; the frame scaled to the window's size
    // when the two differ.
    cairo_surface_t* scaled_ = nullptr;
    // The window pixels last shown on, and their size.
    const SDL_Surface* shownOn_ = nullptr;
    int shownW_ = 0, shownH_ = 0;
    cairo_surface_t* overlay_ = nullptr;
    bool videoInit_ = false;
    bool running_ = true;
    bool pressed_ = false;
    bool gameTouchDown_ = false;
    engine::Vec2 lastPixel_;
    bool away_ = false;
    bool shaking_ = false;
    int restX_ = 0, restY_ = 0;
    // The renderer's count of changed frames when the window last took its
    // changes, the boxes of the frame changed since the window last showed it,
    // and whether the window must be shown again whole (uncovered, resized).
    uint64_t seenChanges_ = 0;
    std::vector<engine::PixelBox> pending_;
    bool repaint_ = true;
    bool presentedOverlay_ = false;
    // MANDAP_PRESENT_WHOLE=1: every frame goes to the screen whole, changed or
    // not (the naive path, to compare with).
    bool presentWhole_ = false;
};

Window::~Window() {
    session_.renderer().drawOwnFrame();
    session_.desktopHost().setAlertPresenter(nullptr);
    session_.platform().setMessageBoxShower(nullptr);
    if (overlay_) cairo_surface_destroy(overlay_);
    if (scaled_) cairo_surface_destroy(scaled_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    if (const char* whole = std::getenv("MANDAP_PRESENT_WHOLE")) presentWhole_ = *whole == '1';
    // X11's own window pixels send only the rectangles asked for (through
    // shared memory); SDL's default there sends the whole window through a GL
    // texture at every update, which costs a core in software GL.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Options& o = session_.options();
    int w = o.width, h = o.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Room for the title bar and the frame.
        fitWindow(o.width, o.height, usable.w - 16, usable.h - 48, w, h);
    }
    window_ = SDL_CreateWindow("Mandap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!refreshScreen()) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    session_.platform().setMessageBoxShower(
        [this](const std::string& title, const std::string& text) {
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                         window_) == 0)
                return std::string();
            return std::string(SDL_GetError());
        });
    session_.desktopHost().setAlertPresenter([this](const std::string& title,
                                                    const std::string& message,
                                                    const std::vector<std::string>& buttons) {
        return showAlert(title, message, buttons);
    });
    updateWindowSize();
    return true;
}

SDL_Surface* Window::refreshScreen() {
    // SDL frees the old pixels here when it makes new ones; the renderer must
    // have let them go first.
    session_.renderer().drawOwnFrame();
    screen_ = SDL_GetWindowSurface(window_);
    return screen_;
}

// While the window shows the frame unscaled and no host screen is up, the
// renderer draws straight into the window's pixels and nothing is copied.
bool Window::drawIntoScreen(int w, int h) {
    engine::Renderer& renderer = session_.renderer();
    const Uint32 format = screen_->format->format;
    const bool fits = !presentWhole_ && screen_->w == w && screen_->h == h &&
                      !SDL_MUSTLOCK(screen_) &&
                      (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    if (!fits) {
        renderer.drawOwnFrame();
        return false;
    }
    return renderer.drawInto(static_cast<unsigned char*>(screen_->pixels), screen_->pitch);
}

void Window::updateWindowSize() {
    // A resize leaves SDL's old window pixels behind; this makes the new ones.
    SDL_Surface* screen = refreshScreen();
    if (screen && screen->w > 0 && screen->h > 0)
        engine::Director::instance().setWindowSize(static_cast<float>(screen->w),
                                                   static_cast<float>(screen->h));
}

engine::Vec2 Window::toPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    engine::Size view = engine::Director::instance().windowSize();
    return windowToView(x, y, ww, wh, static_cast<int>(view.width), static_cast<int>(view.height));
}

void Window::mouse(engine::TouchPhase phase, int x, int y) {
    engine::Vec2 px = toPixels(x, y);
    DesktopHost& host = session_.desktopHost();
    if (host.holdsInput()) {
        if (phase == engine::TouchPhase::BEGAN) {
            // The placeholder is drawn on the design-size frame.
            engine::Size win = engine::Director::instance().windowSize();
            engine::Size design = engine::Director::instance().designSize();
            host.setFrameSize(design.width, design.height);
            host.click(px.x * design.width / win.width, px.y * design.height / win.height);
        }
        return;
    }
    if (phase == engine::TouchPhase::BEGAN) gameTouchDown_ = true;
    if (!gameTouchDown_) return;
    if (phase == engine::TouchPhase::ENDED) gameTouchDown_ = false;
    lastPixel_ = px;
    engine::Director::instance().queueTouch(phase, px.x, px.y);
}

void Window::background(bool away) {
    if (away == away_) return;
    away_ = away;
    if (away) {
        session_.enterBackground();
    } else {
        session_.enterForeground();
    }
}

void Window::handle(const SDL_Event& e) {
    DesktopHost& host = session_.desktopHost();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateWindowSize();
                    repaint_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    repaint_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    background(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    background(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pressed_ = true;
                mouse(engine::TouchPhase::BEGAN, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed_) mouse(engine::TouchPhase::MOVED, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                mouse(engine::TouchPhase::ENDED, e.button.x, e.button.y);
            }
            break;
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                if (host.holdsInput()) {
                    host.backKey();
                } else {
                    engine::Director::instance().queueKey(engine::kKeyBack);
                }
            } else if (e.key.keysym.sym == SDLK_F12) {
                screenshot();
            }
            break;
        default:
            break;
    }
}

void Window::screenshot() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "mandap-%Y%m%d-%H%M%S", std::localtime(&now));
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    std::filesystem::path path = dir / (std::string(stamp) + ".png");
    // Two presses within a second must not overwrite the first picture.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = dir / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    std::string reason;
    if (session_.renderer().writePng(path.string(), &reason)) {
        std::cerr << "screenshot: " << path.string() << '\n';
    } else {
        std::cerr << "screenshot: cannot write " << path.string() << ": " << reason << '\n';
    }
}

void Window::shake() {
    auto [dx, dy] = session_.desktopHost().takeShake();
    if (dx == 0 && dy == 0) {
        if (shaking_) SDL_SetWindowPosition(window_, restX_, restY_);
        shaking_ = false;
        return;
    }
    if (!shaking_) SDL_GetWindowPosition(window_, &restX_, &restY_);
    shaking_ = true;
    SDL_SetWindowPosition(window_, restX_ + dx, restY_ + dy);
}

void Window::takeChanges() {
    engine::Renderer& renderer = session_.renderer();
    uint64_t changes = renderer.changedFrames();
    if (changes == seenChanges_) return;
    // One frame drawn since the last look: its boxes; more: all of it.
    if (changes - seenChanges_ == 1) {
        const auto& boxes = renderer.changedBoxes();
        pending_.insert(pending_.end(), boxes.begin(), boxes.end());
    } else {
        repaint_ = true;
    }
    seenChanges_ = changes;
    if (pending_.size() > kMaxPendingBoxes) {
        engine::PixelBox all = pending_.front();
        for (const engine::PixelBox& b : pending_) all = boundingBox(all, b);
        pending_.assign(1, all);
    }
}

void Window::present(bool whole) {
    engine::Renderer& renderer = session_.renderer();
    const int w = renderer.width(), h = renderer.height();
    SDL_Surface* screen = screen_ ? screen_ : refreshScreen();
    if (!screen || w <= 0 || h <= 0) return;
    DesktopHost& host = session_.desktopHost();
    // A host screen is drawn over a copy of the frame, and a frame drawn
    // where the window shows it would be left with the host screen in it.
    const bool overlay = host.holdsInput();
    const bool drawnBefore = renderer.drawsElsewhere();
    const bool direct = !overlay && drawIntoScreen(w, h);
    if (overlay) renderer.drawOwnFrame();
    if (direct != drawnBefore) whole = true;
    cairo_surface_t* frame = renderer.frame();
    cairo_surface_flush(frame);
    cairo_surface_t* shown = frame;
    if (overlay) {
        if (!overlay_ || cairo_image_surface_get_width(overlay_) != w ||
            cairo_image_surface_get_height(overlay_) != h) {
            if (overlay_) cairo_surface_destroy(overlay_);
            overlay_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        }
        cairo_surface_flush(overlay_);
        std::memcpy(cairo_image_surface_get_data(overlay_), cairo_image_surface_get_data(frame),
                    static_cast<size_t>(cairo_image_surface_get_stride(frame)) * h);
        cairo_surface_mark_dirty(overlay_);
        host.setFrameSize(w, h);
        if (host.drawOverlay(overlay_)) shown = overlay_;
        whole = true;
    }
    // New window pixels (after a resize) hold nothing of the frame yet.
    if (screen != shownOn_ || screen->w != shownW_ || screen->h != shownH_) whole = true;
    shownOn_ = screen;
    shownW_ = screen->w;
    shownH_ = screen->h;
    if (whole) pending_.assign(1, engine::PixelBox{0, 0, w, h});

    // The frame is stretched to the window; where the sizes differ it is
    // scaled first, box by box, into a copy of the window's size.
    const bool scale = screen->w != w || screen->h != h;
    std::vector<SDL_Rect> rects;
    for (const engine::PixelBox& b : pending_) {
        engine::PixelBox r = scale ? frameBoxInWindow(b, w, h, screen->w, screen->h) : b;
        if (!r.empty()) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    pending_.clear();
    if (rects.empty()) return;
    if (!direct) copyToScreen(shown, scale, rects);
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
        // SDL gave up these pixels (a resize it has not told of yet): new
        // ones, shown whole.
        refreshScreen();
        repaint_ = true;
    }
}

void Window::copyToScreen(cairo_surface_t* shown, bool scale, const std::vector<SDL_Rect>& rects) {
    SDL_Surface* screen = screen_;
    const int w = cairo_image_surface_get_width(shown), h = cairo_image_surface_get_height(shown);
    cairo_surface_t* source = shown;
    if (scale) {
        if (!scaled_ || cairo_image_surface_get_width(scaled_) != screen->w ||
            cairo_image_surface_get_height(scaled_) != screen->h) {
            if (scaled_) cairo_surface_destroy(scaled_);
            scaled_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, screen->w, screen->h);
        }
        cairo_t* cr = cairo_create(scaled_);
        for (const SDL_Rect& r : rects) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        cairo_scale(cr, static_cast<double>(screen->w) / w, static_cast<double>(screen->h) / h);
        cairo_set_source_surface(cr, shown, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(scaled_);
        source = scaled_;
    }
    // The frame is opaque, so its premultiplied pixels go up as they are: row
    // by row where the window's pixels are laid out as cairo's, through SDL's
    // conversion otherwise.
    const Uint32 format = screen->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
        const unsigned char* from = cairo_image_surface_get_data(source);
        const int fromStride = cairo_image_surface_get_stride(source);
        auto* to = static_cast<unsigned char*>(screen->pixels);
        for (const SDL_Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(to + static_cast<size_t>(y) * screen->pitch + r.x * 4,
                            from + static_cast<size_t>(y) * fromStride + r.x * 4,
                            static_cast<size_t>(r.w) * 4);
        if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    } else {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(source), cairo_image_surface_get_width(source),
            cairo_image_surface_get_height(source), 32, cairo_image_surface_get_stride(source),
            SDL_PIXELFORMAT_ARGB8888);
        if (!view) return;
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            SDL_Rect to = r;
            SDL_BlitSurface(view, &r, screen, &to);
        }
        SDL_FreeSurface(view);
    }
}

std::optional<int> Window::showAlert(const std::string& title, const std::string& message,
                                     const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size() && i < 3; ++i) {
        if (buttons[i].empty()) continue;
        data.push_back({0, static_cast<int>(i) + 1, buttons[i].c_str()});
    }
    SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION,    window_,     title.c_str(), message.c_str(),
        static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return std::nullopt;
    // Android numbers the buttons -1, -2, -3; SDL says -1 when none was pressed.
    return pressed > 0 ? -pressed : 0;
}

int Window::run() {
    DesktopHost& host = session_.desktopHost();
    session_.drawEveryFrame();
    session_.launch();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double due = 0.0;
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running_) break;
        // A placeholder that appeared under the finger takes the touch away
        // from the game.
        if (host.holdsInput() && gameTouchDown_) {
            gameTouchDown_ = false;
            engine::Director::instance().queueTouch(engine::TouchPhase::CANCELLED, lastPixel_.x,
                                                    lastPixel_.y);
        }

        Uint64 now = SDL_GetPerformanceCounter();
        due += static_cast<double>(now - last) / ticks;
        last = now;
        int stepped = 0;
        while (due >= engine::kFrameSeconds && stepped < kMaxCatchUpFrames) {
            session_.stepFrame();
            takeChanges();
            host.advance(engine::kFrameSeconds);
            shake();
            due -= engine::kFrameSeconds;
            ++stepped;
        }
        if (stepped == kMaxCatchUpFrames) due = std::min<double>(due, engine::kFrameSeconds);
        if (host.quitRequested()) break;
        // Only what the frame changed goes to the screen, so a still screen
        // costs the stepping alone; the host's own screens animate.
        if (stepped > 0) {
            // A host screen that just went leaves the game's frame to show again.
            const bool overlay = host.holdsInput();
            if (presentWhole_ || repaint_ || !pending_.empty() || overlay || presentedOverlay_) {
                present(presentWhole_ || repaint_ || presentedOverlay_);
                presentedOverlay_ = overlay;
                repaint_ = false;
            }
        }

        // Asleep until the next frame is due (the clock's own grain, not a
        // millisecond's), never spinning on the clock.
        double wait = engine::kFrameSeconds - due;
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (shaking_) SDL_SetWindowPosition(window_, restX_, restY_);
    return 0;
}

}  // namespace

void fitWindow(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight) {
    double scale = 1.0;
    if (maxWidth > 0 && maxHeight > 0)
        scale = std::min(
            {1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    outWidth = std::max(1, static_cast<int>(std::floor(width * scale)));
    outHeight = std::max(1, static_cast<int>(std::floor(height * scale)));
}

engine::PixelBox frameBoxInWindow(const engine::PixelBox& box, int frameWidth, int frameHeight,
                                  int windowWidth, int windowHeight) {
    if (box.empty() || frameWidth <= 0 || frameHeight <= 0) return {};
    const double sx = static_cast<double>(windowWidth) / frameWidth;
    const double sy = static_cast<double>(windowHeight) / frameHeight;
    // A window pixel mixes the two frame pixels nearest its centre on each
    // axis, so one more on each side may have changed too.
    engine::PixelBox out{static_cast<int>(std::floor(box.x0 * sx)) - 1,
                         static_cast<int>(std::floor(box.y0 * sy)) - 1,
                         static_cast<int>(std::ceil(box.x1 * sx)) + 1,
                         static_cast<int>(std::ceil(box.y1 * sy)) + 1};
    out.x0 = std::max(out.x0, 0);
    out.y0 = std::max(out.y0, 0);
    out.x1 = std::min(out.x1, windowWidth);
    out.y1 = std::min(out.y1, windowHeight);
    return out.empty() ? engine::PixelBox{} : out;
}

engine::Vec2 windowToView(int x, int y, int windowWidth, int windowHeight, int outputWidth,
                          int outputHeight) {
    return {static_cast<float>(x) * static_cast<float>(outputWidth) /
                static_cast<float>(std::max(windowWidth, 1)),
            static_cast<float>(y) * static_cast<float>(outputHeight) /
                static_cast<float>(std::max(windowHeight, 1))};
}

int runWindow(Session& session) {
    Window window(session);
    std::string error;
    if (!window.open(error)) {
        std::cerr << "mandap: " << error << '\n';
        return 1;
    }
    return window.run();
}

}  // namespace desktop
