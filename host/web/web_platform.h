#pragma once
// What the browser offers the game beyond the canvas: addresses open in a new
// tab, and a message is shown on the page over the game.

#include <string>

#include "engine/services/platform.h"

namespace web {

class WebPlatform : public engine::Platform {
  public:
    void openUrl(const std::string& address) override;
    void messageBox(const std::string& text, const std::string& title) override;

    // Only web addresses open: anything else (javascript:, data:) could run
    // in the page's name.
    static bool opensInTab(const std::string& address);
};

}  // namespace web
