#pragma once
// Runs recipes into an output folder: in parallel, skipping files that a
// previous complete run of the same generator build already wrote.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen {

// Written into the output folder after a complete, successful run.
inline constexpr const char* kStampFile = ".assetgen-stamp";

struct GenerateResult {
    std::vector<std::string> written;  // files whose content changed or was missing
    std::vector<std::string> unchanged;
    std::vector<std::string> skipped;  // up to date by the stamp, not even made
    std::vector<std::string> errors;   // "name: reason", one a failed recipe
};

// Makes every recipe, or only those named in `only` (which are then always
// made, stamp or not). An unknown name in `only` is an error and nothing is
// written. `buildId` identifies the generator's build; a stamp holding another
// id makes everything be made again.
GenerateResult generate(const Registry& registry, const std::filesystem::path& outDir,
                        const std::vector<std::string>& only, const std::string& buildId,
                        unsigned threads = 0);

// A fingerprint of the running executable, so a rebuilt generator remakes all.
std::string currentBuildId();

}  // namespace assetgen
