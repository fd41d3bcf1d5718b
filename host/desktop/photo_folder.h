#pragma once
// Where the desktop keeps the photos a child takes: a `Mandap` folder in the
// user's pictures folder, each photo under a name of its own, so no photo
// ever takes the place of an earlier one.

#include <string>

#include "app/host.h"

namespace desktop {

// $XDG_PICTURES_DIR/Mandap, else $HOME/Pictures/Mandap; empty when neither
// names an absolute folder (a relative one would land wherever the game was
// started).
std::string photoFolder();

// Makes `folder` (and its parents) when missing and writes png there as
// "mandap-photo-N.png", N the first number whose file does not exist. The
// file is created exclusively, so a photo saved at the same moment by another
// run cannot be overwritten either; a file cut short by a failed write is
// removed. Not saved, with the system's reason, when the folder cannot be
// made or written.
PhotoSaved savePhotoIn(const std::string& folder, const std::string& png);

}  // namespace desktop
