#pragma once
// Where the game's pictures, sounds, particle files and fonts live. The game
// names every asset by a plain file name relative to one root folder.

#include <string>

namespace engine {

void setAssetRoot(const std::string& dir);
const std::string& assetRoot();

// The full path of an asset file name ("TapButton.mp3" -> "<root>/TapButton.mp3").
// An absolute path is returned unchanged (tests point at fixtures that way).
std::string assetPath(const std::string& name);

bool assetExists(const std::string& name);

}  // namespace engine
