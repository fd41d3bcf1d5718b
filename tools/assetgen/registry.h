#pragma once
// The catalogue of everything the generator makes: one recipe per output file,
// registered by the scene files (recipes/<group>/, one file a scene) at start-up.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// The complete content of one output file.
using Bytes = std::string;

struct Recipe {
    std::string name;  // the file name exactly as the game asks for it
    std::function<Bytes()> make;
    // A picture's size in pixels, for the sizes manifest; 0 for other files.
    int width = 0, height = 0;
};

class Registry {
  public:
    // Throws std::logic_error on an empty or repeated name: two recipes fighting
    // over one file would make the output depend on the order they ran in.
    void add(std::string name, std::function<Bytes()> make);
    // A picture: its size goes into the manifest (pictureManifest).
    void addPicture(std::string name, int width, int height, std::function<Bytes()> make);

    const std::vector<Recipe>& recipes() const { return recipes_; }
    const Recipe* find(std::string_view name) const;

  private:
    std::vector<Recipe> recipes_;
};

// Every recipe of every scene file, sorted by name, and the pictures' sizes
// manifest (engine/core/picture_manifest.h), built on first use.
const Registry& allRecipes();

// The manifest of the registry's pictures: the header line, then
// "WIDTH HEIGHT NAME" a line in the registry's order.
Bytes pictureManifest(const Registry& registry);

using SceneRecipes = void (*)(Registry&);

struct SceneRegistration {
    explicit SceneRegistration(SceneRecipes add);
};

}  // namespace assetgen

// Defines the function that adds one scene's recipes and registers it:
//   ASSETGEN_SCENE(addLoadingScreen) { addPicture(registry, "x.png", ...); }
#define ASSETGEN_SCENE(fn)                                                            \
    static void fn(::assetgen::Registry& registry);                                   \
    [[maybe_unused]] static const ::assetgen::SceneRegistration fn##Registration{fn}; \
    static void fn(::assetgen::Registry& registry)
