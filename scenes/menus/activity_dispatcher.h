#pragma once
// Where the loading scene goes once its animation is over: after an activity's
// next button, the next activity of the wedding chain unless it is locked;
// otherwise (home, a locked activity, the end of the chain) the chooser.

namespace engine {
class Scene;
}

void runActivityDispatcher();

// A new scene of wedding activity 1..7, the mehndi view chosen first (true for
// 3, false for 4); nullptr for any other number.
engine::Scene* createActivityScene(int activity);
