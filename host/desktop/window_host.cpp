#include "host/desktop/window_host.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace desktop {

namespace {

// After a stall (a dragged window, a message box) the game catches up a few
// frames, then lets the rest go rather than racing.
constexpr int kMaxCatchUpFrames = 4;

class Window {
  public:
    explicit Window(Session& session) : session_(session) {}
    ~Window();
    bool open(std::string& error);
    int run();

  private:
    void updateWindowSize();
    void handle(const SDL_Event& e);
    void mouse(engine::TouchPhase phase, int x, int y);
    engine::Vec2 toPixels(int x, int y) const;
    void present();
    void screenshot();
    void shake();
    void background(bool away);
    std::optional<int> showAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons);

    Session& session_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    cairo_surface_t* overlay_ = nullptr;
    bool videoInit_ = false;
    bool running_ = true;
    bool pressed_ = false;
    bool gameTouchDown_ = false;
    engine::Vec2 lastPixel_;
    bool away_ = false;
    bool shaking_ = false;
    int restX_ = 0, restY_ = 0;
    // The renderer's count of changed frames when the window last showed one,
    // and whether the window must be shown again anyway (uncovered, resized).
    uint64_t presentedChanges_ = 0;
    bool repaint_ = true;
    bool presentedOverlay_ = false;
};

Window::~Window() {
    session_.desktopHost().setAlertPresenter(nullptr);
    session_.platform().setMessageBoxShower(nullptr);
    if (overlay_) cairo_surface_destroy(overlay_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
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

void Window::updateWindowSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0)
        engine::Director::instance().setWindowSize(static_cast<float>(w), static_cast<float>(h));
}

engine::Vec2 Window::toPixels(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return windowToView(x, y, ww, wh, pw, ph);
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

void Window::present() {
    cairo_surface_t* frame = session_.renderer().frame();
    cairo_surface_flush(frame);
    int w = cairo_image_surface_get_width(frame);
    int h = cairo_image_surface_get_height(frame);
    if (!texture_ || w != textureW_ || h != textureH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) return;
        // cairo's pixels are premultiplied; SDL's blending is not, so the frame
        // goes up opaque.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureW_ = w, textureH_ = h;
    }
    DesktopHost& host = session_.desktopHost();
    cairo_surface_t* shown = frame;
    if (host.holdsInput()) {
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
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        const auto* src = cairo_image_surface_get_data(shown);
        int stride = cairo_image_surface_get_stride(shown);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<size_t>(y) * pitch,
                        src + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
        SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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
            host.advance(engine::kFrameSeconds);
            shake();
            due -= engine::kFrameSeconds;
            ++stepped;
        }
        if (stepped == kMaxCatchUpFrames) due = std::min<double>(due, engine::kFrameSeconds);
        if (host.quitRequested()) break;
        // A frame like the one on show is not shown again, so a still screen
        // costs the stepping alone; the host's own screens animate.
        if (stepped > 0) {
            uint64_t changes = session_.renderer().changedFrames();
            // A host screen that just went leaves the game's frame to show again.
            const bool overlay = host.holdsInput();
            if (repaint_ || changes != presentedChanges_ || overlay || presentedOverlay_) {
                present();
                presentedChanges_ = changes;
                presentedOverlay_ = overlay;
                repaint_ = false;
            }
        }

        double wait = engine::kFrameSeconds - due;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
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
