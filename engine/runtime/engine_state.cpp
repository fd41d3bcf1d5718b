#include "engine/runtime/engine_state.h"

#include "engine/nodes/canvas.h"
#include "engine/nodes/node.h"
#include "engine/nodes/particle_config.h"
#include "engine/render/label_drawing.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/render_settings.h"
#include "engine/render/resample_cache.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"

namespace engine {

void resetEngineState() {
    // Scenes end first: their destructors may still reach the services.
    Director::instance().reset();
    setStore(nullptr);
    setAudio(nullptr);
    setPlatform(nullptr);
    resetDefaultServices();
    setAssetRoot(".");
    clearPictureCache();
    clearParticleConfigCache();
    clearLabelCache();
    clearResampleCache();
    clearTintCache();
    setCanvasBackendFactory(nullptr);
    renderSettings() = RenderSettings{};
    resetNodeArrivalCounter();
}

}  // namespace engine
