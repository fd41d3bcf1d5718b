#pragma once
// The sizes the asset generator gave its pictures (engine/core/picture_manifest.h),
// read from the asset root when first asked for.

#include <optional>
#include <string>

namespace engine {

struct PictureSize {
    int width = 0, height = 0;
};

// The generated size of a picture by asset file name. Empty when the manifest
// does not name it; a missing or damaged manifest is logged once (its good
// lines are still used) and is no failure of its own.
std::optional<PictureSize> generatedPictureSize(const std::string& name);

// Forgets the manifest, so the next question reads it again (a new asset root).
void forgetPictureSizes();

}  // namespace engine
