/*
 * Swaps in a new context; references into the old one dangle afterwards.
 */
#include "engine/runtime/engine_state.h"

#include "engine/core/context.h"

namespace engine {

void resetEngineState() {
    remakeContext();
}

}  // namespace engine
