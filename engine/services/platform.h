#pragma once
// What the operating system offers the game beyond the window: a browser and a
// message box.

#include <string>

namespace engine {

class Platform {
  public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& address) = 0;
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
};

}  // namespace engine
