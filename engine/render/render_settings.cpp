/*
 * Holds the one settings object that every caller shares and changes.
 */
#include "engine/render/render_settings.h"

namespace engine {

RenderSettings& renderSettings() {
    static RenderSettings settings;
    return settings;
}

}  // namespace engine
