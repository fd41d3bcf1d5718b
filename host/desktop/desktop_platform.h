#pragma once
// What the desktop offers the game beyond the window: the browser (xdg-open)
// and a message box. Headless it does nothing; the trace decorator around it
// records the calls either way.

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/platform.h"

namespace desktop {

class DesktopPlatform : public engine::Platform {
  public:
    explicit DesktopPlatform(bool window) : window_(window) {}
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Shows a message box and returns empty, or why it could not. Set by the
    // window while it is open; without one a message box is not shown.
    using MessageBoxShower =
        std::function<std::string(const std::string& title, const std::string& text)>;
    void setMessageBoxShower(MessageBoxShower shower) { showMessageBox_ = std::move(shower); }

    void openUrl(const std::string& address) override;
    void messageBox(const std::string& text, const std::string& title) override;

  private:
    void reapBrowsers();

    bool window_ = false;
    MessageBoxShower showMessageBox_;
    std::vector<pid_t> browsers_;
};

}  // namespace desktop
