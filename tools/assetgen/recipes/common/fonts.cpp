// The fonts the game asks for by name, filled by free fonts of the distribution:
// Comic Neue Bold has Marker Felt's hand-lettered friendliness; Lobster is the
// closest installed match for the two bold festive display faces.
#include "tools/assetgen/fonts.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

ASSETGEN_SCENE(addGameFonts) {
    addFont(registry, "Marker Felt.ttf", Font::rounded);
    addFont(registry, "Shrikhand-Regular.ttf", Font::script);
    addFont(registry, "Pacifico.ttf", Font::script);
}

}  // namespace assetgen
