/*
 * Resolves asset names against one process-wide root folder, the working directory until set.
 */
#include "engine/services/assets.h"

#include <filesystem>

namespace engine {
namespace {

std::string& root() {
    static std::string r = ".";
    return r;
}

}  // namespace

void setAssetRoot(const std::string& dir) {
    // An empty root would turn a.png into /a.png, an absolute path.
    root() = dir.empty() ? "." : dir;
}

const std::string& assetRoot() {
    return root();
}

std::string assetPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return root() + "/" + name;
}

// Taking an error code makes a failed lookup answer false instead of throwing.
bool assetExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetPath(name), ec);
}

}  // namespace engine
