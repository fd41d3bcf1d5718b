#pragma once
// `--memory-log FILE`: a line each time a scene has come in and the scene
// before it has gone, written after the frame that follows the one that let
// the old scene's pictures go (a frame drawn then lets the kept copies of
// those pictures go too), so the same scene can be compared with itself over
// a long run (bench/memory.sh reads it). Each line is pairs of a word and a
// number:
//   frame N scene NAME rss KB heap KB free KB mapped KB pictures KB
//   resampled KB tinted KB labels KB
// rss is the process's resident memory (Linux); heap, free and mapped are
// the C library's heap in use, free inside it and blocks mapped on their own
// (glibc); pictures, resampled, tinted and labels are what the engine's
// caches hold (labels: the kept renderings of labels). A word the system
// cannot tell is left out.

#include <fstream>
#include <string>

namespace desktop {

// The line for the running scene, without its end of line.
std::string memoryLine(long long frame, const std::string& scene);

class MemoryLog {
  public:
    // False, with why, when the file cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    // The director's word that a scene runs (a fade ended, or a cut).
    void sceneRuns(const std::string& name) {
        arrived_ = name;
        framesSince_ = 0;
    }
    // After each frame: the line, one frame after a scene came in.
    void afterFrame(long long frame);

  private:
    std::ofstream out_;
    std::string arrived_;
    int framesSince_ = 0;
};

}  // namespace desktop
