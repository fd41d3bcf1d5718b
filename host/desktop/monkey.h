#pragma once
// Random play (`mandap --headless --monkey N`): N events chosen from what the
// running scene shows, mostly taps and strokes aimed at its pictures, buttons
// and labels, with random points, long holds, the back key, trips to the
// background, answers to the host's ads and alerts, and now and then a jump to
// a scene of the scene table, so every scene is reached. After every event it
// checks the game is still sound and stops at the first fault; a picture,
// sound, particle file or font the game could not use is one, and so, with
// drawing on, is a frame not drawn.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/runtime/touch.h"
#include "host/desktop/session.h"
#include "scenes/scene_table.h"

namespace desktop {

struct MonkeyLimits {
    // Game seconds the input may stay off before it counts as stuck.
    double inputOffSeconds = 60.0;
    // Nodes in the running scene before it counts as growing without end.
    int maxNodes = 5000;
    // How often an event jumps straight to a scene of the table.
    double jumpChance = 0.01;
};

class Monkey {
  public:
    // The jumps go to the scenes of `scenes`: the game's table unless a test
    // names its own.
    Monkey(Session& session, uint32_t seed, MonkeyLimits limits = {},
           std::span<const SceneRow> scenes = sceneTable());
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays up to `events` events; the fault ("seed 7, event 12, 3.5 s: ..."),
    // or empty when all were played.
    std::string play(long long events);

    // "monkey: 1000 events, 61234 frames, scenes LoadingScreen 12 Main_Screen 3 ..."
    std::string summary() const;

    long long eventsPlayed() const { return played_; }
    const std::map<std::string, int>& scenesVisited() const { return visits_; }

  private:
    void oneEvent();
    void frames(int n);
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    engine::Vec2 target();
    engine::Vec2 randomPoint();
    int randomInt(int lo, int hi);
    bool chance(double p);
    void answerHost();
    // Empty while all is well.
    std::string check();
    // With drawing on, every frame is drawn whole: empty while it is.
    std::string checkDrawing();

    Session& session_;
    uint32_t seed_;
    std::mt19937 rng_;
    MonkeyLimits limits_;
    std::span<const SceneRow> scenes_;
    long long played_ = 0;
    long long inputOffFrames_ = 0;
    long long listenerOffFrames_ = 0;
    size_t hostCallsSeen_ = 0;
    int alertsSeen_ = 0;
    int videosPending_ = 0;
    std::string lastScene_;
    std::map<std::string, int> visits_;
    std::string fault_;
    // The first log line about a file that could not be used, and the log's
    // sink before the monkey listened in.
    std::string assetFault_;
    std::function<void(const std::string&)> previousLog_;
};

}  // namespace desktop
