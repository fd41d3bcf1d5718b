#pragma once
// The engine's log lines that say a file the game named could not be used: a
// picture, a sound, a particle file or a font that is missing, unreadable or
// out of bounds. The game carries on with a stand-in, so nothing else shows
// the mistake; tests, scripts and random play fail on these lines instead.

#include <string_view>

namespace engine {

bool isAssetFault(std::string_view line);

}  // namespace engine
