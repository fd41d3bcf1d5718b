/*
 * Answers how large a named picture should be from a text manifest, without opening the picture
 * itself. The first lookup reads the whole manifest into a map kept for the process, and later
 * lookups use only that map. A change of asset root or a call to forgetPictureSizes empties it,
 * and the next lookup reads again. A manifest that cannot be read is logged and leaves the map
 * empty, so lookups then find nothing.
 */
#include "engine/services/picture_sizes.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <new>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/picture_manifest.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// Far more lines than the game has pictures: past it, the file is not ours.
constexpr size_t kMaxManifestBytes = 4u << 20;

struct Manifest {
    // Means "tried", not "succeeded": it stays true after a failure, so a bad manifest is logged
    // once and not on each lookup.
    bool read = false;
    std::string root;  // the asset root it was read from
    std::unordered_map<std::string, PictureSize> sizes;
};

Manifest& manifest() {
    static Manifest m;
    return m;
}

bool parseSide(std::string_view text, int& out) {
    // The whole text must be digits: "12x", an empty side, 0, -5 and 8193 are all refused. `out`
    // may be changed even then, so it counts only when the result is true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 &&
           out <= kMaxPictureSide;
}

// One "WIDTH HEIGHT NAME" line; false when it is not one.
bool parseLine(std::string_view line, std::string& name, PictureSize& size) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || second + 1 == line.size()) return false;
    // Everything after the second space is the name, so "64 32 big button.png" names "big
    // button.png".
    name = line.substr(second + 1);
    return parseSide(line.substr(0, first), size.width) &&
           parseSide(line.substr(first + 1, second - first - 1), size.height);
}

void readManifest(Manifest& m) {
    // Set before anything can fail, so every early return below still counts as a read.
    m.read = true;
    m.root = assetRoot();
    const std::string path = assetPath(kPictureManifestFile);
    auto complain = [&](const std::string& why) {
        log("picture sizes unreadable: " + path + " (" + why +
            "); a picture that cannot be read shows nothing");
    };
    std::string why;
    if (regularFileProblem(path, &why) != FileProblem::none) return complain(why);
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxManifestBytes || ec)
        return complain("larger than " + std::to_string(kMaxManifestBytes >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kPictureManifestHeader)
        return complain(std::string("its first line is not \"") + kPictureManifestHeader + "\"");
    int number = 1, bad = 0, firstBad = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string name;
        PictureSize size;
        if (parseLine(line, name, size)) {
            // When a name appears twice, the later line wins.
            m.sizes[name] = size;
        } else if (bad++ == 0) {
            firstBad = number;
        }
    }
    if (bad > 0)
        log("picture sizes damaged: " + path + " (line " + std::to_string(firstBad) +
            (bad > 1 ? " and " + std::to_string(bad - 1) + " more" : std::string()) +
            " not \"WIDTH HEIGHT NAME\"; the other lines are used)");
}

}  // namespace

std::optional<PictureSize> generatedPictureSize(const std::string& name) {
    Manifest& m = manifest();
    if (m.read && m.root != assetRoot()) m = Manifest{};
    if (!m.read) {
        try {
            readManifest(m);
        } catch (const std::bad_alloc&) {
            // Drops the part read so far, so no lookup depends on where memory ran out.
            m.sizes.clear();
            log("picture sizes unreadable: out of memory reading " +
                assetPath(kPictureManifestFile));
        }
    }
    auto found = m.sizes.find(name);
    if (found == m.sizes.end()) return std::nullopt;
    return found->second;
}

void forgetPictureSizes() {
    manifest() = Manifest{};
}

}  // namespace engine
