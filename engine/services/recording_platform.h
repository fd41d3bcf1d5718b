#pragma once
// A platform that opens nothing and shows nothing, but remembers what it was
// asked: the default in tests and headless runs.

#include <string>
#include <vector>

#include "engine/services/platform.h"

namespace engine {

class RecordingPlatform : public Platform {
  public:
    void openUrl(const std::string& address) override { urls.push_back(address); }
    void messageBox(const std::string& text, const std::string& title) override {
        messages.push_back(text);
    }

    std::vector<std::string> urls;
    std::vector<std::string> messages;
};

}  // namespace engine
