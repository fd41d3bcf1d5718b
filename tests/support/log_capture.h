#pragma once
// Collects the engine log lines written while it lives, and puts the previous
// sink back afterwards.

#include <string>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};
