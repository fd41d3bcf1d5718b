/*
 * Passes each reported event straight to the single stored listener, or drops it when there is
 * none; the first installation also registers the reset that clears it.
 */
#include "app/game_events.h"

#include "app/process_state.h"

namespace {

GameEventSink& sink() {
    static GameEventSink s;
    return s;
}

}  // namespace

void setGameEventSink(GameEventSink s) {
    static const bool resetRegistered = [] {
        registerProcessReset([] { sink() = nullptr; });
        return true;
    }();
    (void)resetRegistered;
    sink() = std::move(s);
}

void reportGameEvent(const std::string& kind, const std::string& args) {
    if (sink()) sink()(kind, args);
}
