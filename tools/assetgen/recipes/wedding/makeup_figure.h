#pragma once
// Where the makeup and the dress-up place the bride model: the portrait's
// big face and the dress-up's whole figure. Tests read these too.

#include "tools/assetgen/figures/bride.h"

namespace assetgen::makeup_figure {

// The model's point between her eyes lands here in each scene.
inline constexpr bride::Point kEyesInModel{379, 554};

inline bride::Placement placement() {
    return bride::Placement{kEyesInModel, {360, 664}, 1.08, 1};
}

inline bride::Placement dressupPlacement() {
    return bride::Placement{kEyesInModel, {363, 872}, 0.44, 1};
}

}  // namespace assetgen::makeup_figure
