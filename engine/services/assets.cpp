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

bool assetExists(const std::string& name) {
    return regularFileProblem(assetPath(name), nullptr) == FileProblem::none;
}

FileProblem regularFileProblem(const std::string& path, std::string* why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status)) return FileProblem::none;
    if (status.type() == std::filesystem::file_type::not_found) {
        if (why) *why = "no file " + path;
        return FileProblem::missing;
    }
    // Something is there (a folder, a FIFO, a link loop, a folder we may not
    // search): "missing" would send whoever reads the log looking in the wrong place.
    if (why) {
        if (!ec)
            *why = path + " is not a regular file";
        else if (ec == std::errc::too_many_symbolic_link_levels)
            *why = path + " is not a regular file (a loop of symbolic links)";
        else
            *why = "cannot reach " + path + " (" + ec.message() + ")";
    }
    return FileProblem::unreadable;
}

}  // namespace engine
