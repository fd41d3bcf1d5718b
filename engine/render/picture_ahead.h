#pragma once
// Pictures decoded before they are first drawn, a few each frame, so no frame
// waits for a whole scene's pictures at once: during a transition those of the
// scene coming in (a fade shows the old scene for its first half), then those
// of the running scene's nodes not shown yet (a tool's picture in use, a
// popup's).

namespace engine {

class Scene;

// Called once a frame with the scene about to be drawn (a TransitionScene
// while one runs); decodes at most kDecodeAheadPerFrame bytes of pixels.
void decodePicturesAhead(Scene* running);

}  // namespace engine
