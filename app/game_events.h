#pragma once
// What the game reports about itself beyond scenes, sounds and the host (the
// parental gate's `gate open privacy`, say): one kind and its words, handed to
// whoever listens. The headless host writes them to the trace; with nobody
// listening they go nowhere.

#include <functional>
#include <string>

using GameEventSink = std::function<void(const std::string& kind, const std::string& args)>;

// Replaces the listener; an empty one listens to nothing. Put back by
// resetProcessState().
void setGameEventSink(GameEventSink sink);
void reportGameEvent(const std::string& kind, const std::string& args);
