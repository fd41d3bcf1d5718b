#include "engine/core/asset_faults.h"

namespace engine {

bool isAssetFault(std::string_view line) {
    // The first words of every such line the picture cache, the sound and
    // music checks, the particle reader and the font loader write.
    static constexpr std::string_view kStarts[] = {"picture ",   "sound ", "music unreadable",
                                                   "particles ", "font ",  "font:"};
    for (std::string_view start : kStarts)
        if (line.starts_with(start)) return true;
    return false;
}

}  // namespace engine
