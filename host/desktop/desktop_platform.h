#pragma once
// What the desktop offers the game beyond the window: the browser (xdg-open)
// and a message box. Headless it does nothing; the trace decorator around it
// records the calls either way.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/platform.h"

struct SDL_Window;

namespace desktop {

class DesktopPlatform : public engine::Platform {
  public:
    explicit DesktopPlatform(bool window) : window_(window) {}
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // The message box's parent; may stay null.
    void setWindow(SDL_Window* window) { sdlWindow_ = window; }

    void openUrl(const std::string& address) override;
    void messageBox(const std::string& text, const std::string& title) override;

  private:
    void reapBrowsers();

    bool window_ = false;
    SDL_Window* sdlWindow_ = nullptr;
    std::vector<pid_t> browsers_;
};

}  // namespace desktop
