#pragma once
// The game's icon for a phone's home screen (the browser page's web app
// manifest): a mandala under a marigold garland on the wedding maroon.

#include <string>
#include <vector>

namespace assetgen {

// Writes icon-192.png, icon-512.png and icon-maskable-512.png (drawn to the
// edge, its motif inside the safe circle a launcher may crop to) into dir;
// the errors, one a file, when any could not be written.
std::vector<std::string> writeAppIcons(const std::string& dir);

}  // namespace assetgen
