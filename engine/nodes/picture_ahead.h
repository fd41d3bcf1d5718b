#pragma once
// Pictures decoded before they are first drawn, a few each frame, so no frame
// waits for a whole scene's pictures at once: during a transition those of the
// scene coming in (a fade shows the old scene for its first half), then those
// of the running scene's nodes not shown yet (a tool's picture in use, a
// popup's).

namespace engine {

class Scene;

// Called once a frame with the scene about to be drawn, or the one coming in
// while a transition runs (`incoming`); decodes at most kDecodeAheadPerFrame
// bytes of pixels. A running scene found wholly decoded is looked at again
// only every so often.
void decodePicturesAhead(const Scene& tree, bool incoming);

}  // namespace engine
