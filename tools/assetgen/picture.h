#pragma once
// Picture recipes: a cairo drawing function rendered into a PNG of a fixed size.

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/assetgen/registry.h"

namespace assetgen {

using Draw = std::function<void(cairo_t*)>;

// Renders `draw` on a transparent ARGB32 surface of w x h pixels and returns
// the PNG file. Throws std::runtime_error when cairo reports a failure.
Bytes renderPng(int w, int h, const Draw& draw);

void addPicture(Registry& registry, std::string name, int w, int h, Draw draw);

}  // namespace assetgen
