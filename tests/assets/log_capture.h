#pragma once
// Collects engine log lines for the length of a test and restores the previous
// sink afterwards.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::testing {

class LogCapture {
  public:
    LogCapture() {
        previous_ = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

}  // namespace engine::testing
