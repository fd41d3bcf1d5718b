/*
 * Keeps a list of reset callbacks and runs it between ending the scene and clearing the app's and
 * engine's statics. The list is not emptied, so one registration serves every later reset.
 */
#include "app/process_state.h"

#include <vector>

#include "app/app_delegate.h"
#include "app/common_class.h"
#include "app/globals.h"
#include "app/host.h"
#include "app/recording_host.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"

namespace {

// Built on first use, so a registration made during another file's static initialisation finds the
// vector ready.
std::vector<std::function<void()>>& registered() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void registerProcessReset(std::function<void()> reset) {
    registered().push_back(std::move(reset));
}

void resetProcessState() {
    engine::Director::instance().reset();
    for (auto it = registered().rbegin(); it != registered().rend(); ++it) (*it)();
    NativeAlert::reset();
    setHost(nullptr);
    resetDefaultHost();
    setFirstSceneFactory(nullptr);
    resetGlobals();
    engine::resetEngineState();
}
