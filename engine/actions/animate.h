#pragma once
// A frame animation: the sprite shows each picture in turn for a fixed delay.
// Wrap it in RepeatForever to loop.

#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

class Animate : public ActionInterval {
  public:
    static Animate* create(const std::vector<std::string>& pictures, float delayPerFrame);
    // Shown picture files, first frame first.
    const std::vector<std::string>& getFrames() const { return frames_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Animate() = default;
    bool init(const std::vector<std::string>& pictures, float delayPerFrame);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

}  // namespace engine
