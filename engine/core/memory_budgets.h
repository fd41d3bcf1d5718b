#pragma once
// How much memory the engine's kept pixels may take, in one place. The phones
// this game is for give it about 150 MB before the system stops it in the
// background, and the whole game is meant to stay within 96 MB resident.
// Measured with bench/memory.sh, the tour and seeded random runs: at most
// 42 MB of pictures in use at once (a scene and the one fading in), 12 MB of
// resamplings, 12 MB of tinted copies.

#include <cstddef>

namespace engine {

// Decoded pictures, with the files' bytes they hold until decoded. A picture
// is kept while a node uses it; past this, the ones no node uses go at once
// instead of at the next change of scene.
inline constexpr size_t kDecodedPictureBudget = size_t{48} << 20;

// The most that the pictures loaded from files (and particle textures) may
// take together, counted as above: a picture that would take them past it is
// refused like a damaged file, so a damaged or hostile set of files cannot
// take the device's memory. The game's own pictures, every one loaded at
// once, take about 280 MB.
inline constexpr size_t kMaxDecodedPictureBytes = size_t{512} << 20;

// Resampled copies of pictures drawn scaled or turned (resample_cache.h):
// past it a new copy is not kept, or, when it must be, the least recently
// drawn go first.
inline constexpr size_t kResampleBudget = size_t{16} << 20;

// Tinted copies of pictures (picture_drawing.h); those of pictures gone go
// first, then the least recently drawn.
inline constexpr size_t kTintBudget = size_t{12} << 20;

// Rendered labels (label_drawing.h), kept while their text, font, size and
// colours stay the same; past it the least recently drawn go first. A scene
// draws at most about 1.2 MB of them, but the parental gate asks with new
// numbers each time, so a long stay on the title meets 4 MB of new ones.
// Bounded by their count alone (256), they took 15 MB in a long random run.
inline constexpr size_t kLabelBudget = size_t{4} << 20;

// Pictures decoded ahead of time (the next scene's, during a fade), at most
// this many bytes of pixels a frame: two full-screen backgrounds, about 6 ms.
inline constexpr size_t kDecodeAheadPerFrame = size_t{6} << 20;

}  // namespace engine
