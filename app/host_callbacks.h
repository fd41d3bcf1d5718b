#pragma once
// What the host activity calls back into the game: the end of a rewarded
// video, pause and resume, the ad view and the dismissal of a native alert.
// Every host delivers these on the game's thread, between frames.

#include <string>

// The rewarded video ran to its end: the activity it was asked for
// (WhichLevel) is unlocked for good.
void VideoDone();
void VideoFail();
// Stop and restart the game's clock; the music is the host's to pause.
void Pause();
void Resume();
void ScaleMyView(bool loaded);
void alertDidDismiss(const std::string& id, int button);
