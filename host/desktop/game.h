#pragma once
// The seam between the desktop host and the game's launch: the host sets up the
// window, the services and the director, then calls these, and nothing else, for
// the game's own lifecycle.

// Launch: runs the first scene.
void startGame();
// The app went to the background: the loop and the music pause.
void gameDidEnterBackground();
// The app came back: the loop and the music resume.
void gameWillEnterForeground();
