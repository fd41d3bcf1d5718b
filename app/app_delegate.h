#pragma once
// The application object: what the platform calls when the game starts, goes
// to the background and comes back. Launch prepares the view, the music, the
// selections and the persisted keys, then runs the first scene.

#include <functional>

namespace engine {
class Scene;
}

// What the drawing surface is asked for before the view exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    bool multisampling = false;
};

// app/ cannot see the scenes, so the host says which scene launch runs first.
using SceneFactory = std::function<engine::Scene*()>;
void setFirstSceneFactory(SceneFactory factory);

class AppDelegate {
  public:
    static GLContextAttrs initGLContextAttrs();
    // Returns false only when no first scene has been installed.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Marks the tall phone screens (by window pixels, either orientation) for
    // their layout; any other size leaves isIphone5 as it is.
    static void checkDevice();
};
