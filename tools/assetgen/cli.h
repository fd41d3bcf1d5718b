#pragma once
// The generator's command line: assetgen OUTDIR [--only NAME...] [--list], or
// assetgen --icons DIR for the browser page's home-screen icons.

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Options {
    std::string outDir;
    std::vector<std::string> only;
    bool list = false;
    // --icons DIR: only the home-screen icons, into DIR.
    std::string iconDir;
};

struct ParsedArgs {
    std::optional<Options> options;  // empty when the line is wrong
    std::string error;               // what is wrong, for the user
};

ParsedArgs parseArgs(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "usage: assetgen OUTDIR [--only NAME...] [--list]\n       assetgen --icons DIR";

// Runs the whole program; returns the process exit code.
int runMain(const std::vector<std::string>& args);

}  // namespace assetgen
