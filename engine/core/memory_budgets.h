#pragma once
// How much memory the engine's kept pixels may take, in one place. Chosen
// from bench/memory.sh and the tour: the scene with the most pictures holds
// about 60 MB of them decoded, and the phones this runs on give a game about
// 150 MB before the system stops it in the background.

#include <cstddef>

namespace engine {

// Decoded pictures. A picture is kept while a node uses it; past this, the
// ones no node uses go at once instead of at the next change of scene.
inline constexpr size_t kDecodedPictureBudget = size_t{72} << 20;

// Resampled copies of pictures drawn scaled or turned (resample_cache.h); the
// least recently drawn go first.
inline constexpr size_t kResampleBudget = size_t{24} << 20;

// Tinted copies of pictures (picture_drawing.h); the least recently drawn go
// first.
inline constexpr size_t kTintBudget = size_t{12} << 20;

// Pictures decoded ahead of time (the next scene's, during a fade), at most
// this many bytes of pixels a frame: about two full-screen backgrounds.
inline constexpr size_t kDecodeAheadPerFrame = size_t{6} << 20;

}  // namespace engine
