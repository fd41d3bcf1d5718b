#pragma once
// The photo of a dressed figure: the figure's part of the screen at one pixel
// a point, in a frame with the game's name below it, and the camera button,
// the flash and the note that the photo could not be kept. Shared by the
// photo, its pictures and their tests. Design points, origin bottom left.

namespace photo_layout {

// What is cut from the screen: as wide as a figure in a long dress, as tall
// as one from the crown to the floor.
inline constexpr int kFigureW = 480, kFigureH = 984;
// The frame round it: a gold border and, below, a strip with the game's name.
inline constexpr int kBorder = 24;
inline constexpr int kCaption = 92;
inline constexpr int kPhotoW = kFigureW + 2 * kBorder;
inline constexpr int kPhotoH = kFigureH + kBorder + kCaption;
// Where the figure's part lies in the photo (pixels from the top left).
inline constexpr int kWindowX = kBorder, kWindowY = kBorder;
inline constexpr const char* kFramePicture = "photo_frame.png";

inline constexpr int kCameraSize = 104;  // "camera_button.png", as the home button
inline constexpr const char* kCameraPicture = "camera_button.png";
inline constexpr const char* kShutterSound = "camera_shutter.mp3";

// The note shown when the photo could not be kept, in the middle of the screen.
inline constexpr int kNoteW = 520, kNoteH = 170;
inline constexpr const char* kNotePicture = "photo_not_saved.png";
inline constexpr float kNoteSeconds = 2.5f;

// Over everything the dress-ups draw.
inline constexpr float kGlobalZ = 900;
inline constexpr float kFlashSeconds = 0.35f;
// A small white square, stretched over the screen for the flash.
inline constexpr const char* kFlashPicture = "photo_flash.png";
inline constexpr int kFlashSize = 16;

}  // namespace photo_layout
