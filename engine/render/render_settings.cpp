/*
 * Keeps one set of renderer switches per engine context and hands it out by reference.
 */
#include "engine/render/render_settings.h"

#include "engine/core/context.h"

namespace engine {

ENGINE_CONTEXT_PART_DEFINE(RenderSettings)

RenderSettings& renderSettings() {
    return *context().renderSettings;
}

}  // namespace engine
