#pragma once
// Keeps the log lines that say a picture, sound, particle file or font could
// not be used, while passing every line on to the sink installed before it.
// Made after a LogCapture (or a session's log route), it goes before it.

#include <string>
#include <vector>

#include "engine/core/asset_faults.h"
#include "engine/core/log.h"

class AssetFaultWatch {
  public:
    AssetFaultWatch() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            if (engine::isAssetFault(line)) faults.push_back(line);
            if (previous_) previous_(line);
        });
    }
    ~AssetFaultWatch() { engine::setLogSink(std::move(previous_)); }
    AssetFaultWatch(const AssetFaultWatch&) = delete;
    AssetFaultWatch& operator=(const AssetFaultWatch&) = delete;

    std::vector<std::string> faults;

  private:
    engine::LogSink previous_;
};
