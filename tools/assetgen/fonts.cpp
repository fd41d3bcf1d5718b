/*
 * Turns a Font into a file on the machine: each font has an ordered list of paths, the first that
 * is a regular file wins, and the recipe copies its bytes unchanged into the output. The search
 * runs when the recipe is made, not when it is registered, so a machine without the fonts can
 * still build the registry.
 */
#include "tools/assetgen/fonts.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

const std::vector<std::string>& fontFiles(Font font) {
    static const std::vector<std::string> rounded{
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    static const std::vector<std::string> script{
        "/usr/share/fonts/opentype/lobster/lobster.otf",
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf"};
    static const std::vector<std::string> plain{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    switch (font) {
        case Font::rounded:
            return rounded;
        case Font::script:
            return script;
        case Font::plain:
            return plain;
    }
    // Reached only by a value outside the enumerators.
    return plain;
}

std::string findFontFile(Font font) {
    std::string tried;
    for (const std::string& path : fontFiles(font)) {
        if (std::filesystem::is_regular_file(path)) return path;
        tried += (tried.empty() ? "" : ", ") + path;
    }
    throw std::runtime_error("no font file found (tried " + tried +
                             "); install fonts-comic-neue, fonts-lobster and fonts-dejavu-core");
}

void addFont(Registry& registry, std::string name, Font font) {
    registry.add(std::move(name), [font] {
        const std::string path = findFontFile(font);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        // A file that cannot be opened sets failbit without eofbit, so it ends here.
        if (!in && !in.eof()) throw std::runtime_error("cannot read " + path);
        return s.str();
    });
}

}  // namespace assetgen
