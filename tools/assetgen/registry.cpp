/*
 * Collects recipe functions from the scene files and turns them into one catalogue. Constructing a
 * SceneRegistration only stores a function pointer; the first call of allRecipes runs those
 * functions, sorts what they added and appends the sizes manifest. The result is a function-local
 * static, so a scene registered after that call is left out.
 */
#include "tools/assetgen/registry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/picture_manifest.h"

namespace assetgen {

namespace {

// A function-local list, so registration works whatever order the scene files'
// static objects are constructed in.
std::vector<SceneRecipes>& sceneList() {
    static std::vector<SceneRecipes> scenes;
    return scenes;
}

}  // namespace

void Registry::add(std::string name, std::function<Bytes()> make) {
    if (name.empty()) throw std::logic_error("a recipe has an empty file name");
    if (name.find('/') != std::string::npos)
        throw std::logic_error("asset name '" + name + "' must be a plain file name");
    if (find(name)) throw std::logic_error("asset '" + name + "' is registered twice");
    recipes_.push_back({std::move(name), std::move(make)});
}

void Registry::addPicture(std::string name, int width, int height, std::function<Bytes()> make) {
    if (width <= 0 || height <= 0) throw std::logic_error("picture '" + name + "' has no size");
    // The size is set after add, because only then is back() this recipe; a rejected name throws
    // first and changes nothing.
    add(std::move(name), std::move(make));
    recipes_.back().width = width;
    recipes_.back().height = height;
}

// Returns null when no name matches. The pointer aims into the vector, so a later add can leave it
// dangling.
const Recipe* Registry::find(std::string_view name) const {
    for (const Recipe& r : recipes_)
        if (r.name == name) return &r;
    return nullptr;
}

const Registry& allRecipes() {
    static const Registry registry = [] {
        Registry r;
        for (SceneRecipes add : sceneList()) add(r);
        Registry sorted;
        std::vector<Recipe> list = r.recipes();
        std::sort(list.begin(), list.end(),
                  [](const Recipe& a, const Recipe& b) { return a.name < b.name; });
        for (Recipe& recipe : list) {
            if (recipe.width > 0)
                sorted.addPicture(std::move(recipe.name), recipe.width, recipe.height,
                                  std::move(recipe.make));
            else
                sorted.add(std::move(recipe.name), std::move(recipe.make));
        }
        // Built before its own entry exists and copied into the lambda, so the recipe needs no
        // registry when it runs. The entry lands last, outside the name order.
        Bytes manifest = pictureManifest(sorted);
        sorted.add(engine::kPictureManifestFile, [manifest] { return manifest; });
        return sorted;
    }();
    return registry;
}

Bytes pictureManifest(const Registry& registry) {
    Bytes out = std::string(engine::kPictureManifestHeader) + "\n";
    for (const Recipe& r : registry.recipes())
        if (r.width > 0)
            out += std::to_string(r.width) + " " + std::to_string(r.height) + " " + r.name + "\n";
    return out;
}

SceneRegistration::SceneRegistration(SceneRecipes add) {
    sceneList().push_back(add);
}

}  // namespace assetgen
