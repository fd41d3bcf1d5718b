#pragma once
// Where the game's pictures, sounds, particle files and fonts live. The game
// names every asset by a plain file name relative to one root folder.

#include <string>

namespace engine {

void setAssetRoot(const std::string& dir);
const std::string& assetRoot();

// The full path of an asset file name ("TapButton.mp3" -> "<root>/TapButton.mp3").
// An absolute path is returned unchanged (tests point at fixtures that way).
std::string assetPath(const std::string& name);

bool assetExists(const std::string& name);

// What keeps a loader from reading a path, in the words its log line uses.
enum class FileProblem {
    none,        // a regular file (links followed)
    missing,     // nothing there, or a link to nothing: "no file PATH"
    unreadable,  // a folder, FIFO, device or link loop: "PATH is not a regular file"
};
FileProblem regularFileProblem(const std::string& path, std::string* why);

}  // namespace engine
