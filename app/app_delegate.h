#pragma once
// The application object: what the platform calls when the game starts, goes
// to the background and comes back. Launch prepares the view, the music, the
// selections and the persisted keys, then runs the first scene.

#include <functional>

namespace engine {
class Scene;
}

// app/ cannot see the scenes, so the host says which scene launch runs first.
using SceneFactory = std::function<engine::Scene*()>;
void setFirstSceneFactory(SceneFactory factory);

class AppDelegate {
  public:
    // Returns false only when no first scene has been installed.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Marks the tall phone screens (by window pixels, either orientation) for
    // their layout; any other size leaves isIphone5 as it is.
    static void checkDevice();
};
