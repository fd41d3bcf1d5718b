#pragma once
// The manifest the asset generator writes beside the pictures: each picture's
// size, so a picture that cannot be read still takes its place on the screen.
// Its first line is kPictureManifestHeader; then one picture a line,
// "WIDTH HEIGHT NAME", one space apart (the name, last, may hold spaces).

namespace engine {

inline constexpr const char* kPictureManifestFile = "picture_sizes.txt";
inline constexpr const char* kPictureManifestHeader = "mandap picture sizes 1";

}  // namespace engine
