#pragma once
// The free fonts of the distribution that stand in for the fonts the game names,
// both for drawing text into pictures and for installing under the game's names.

#include <string>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen {

enum class Font {
    rounded,  // Comic Neue Bold: big friendly letters
    script,   // Lobster: festive headings
    plain,    // DejaVu Sans Bold: small print that must stay legible
};

// Candidate files for a font, best first.
const std::vector<std::string>& fontFiles(Font font);

// The first candidate that exists; throws std::runtime_error naming them all.
std::string findFontFile(Font font);

// Installs a copy of the font under `name` (FreeType reads an OpenType file
// whatever its name ends with).
void addFont(Registry& registry, std::string name, Font font);

}  // namespace assetgen
