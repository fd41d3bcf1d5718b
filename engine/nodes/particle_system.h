#pragma once
// A particle effect from a plist description, simulated every frame while it
// runs. A description that cannot be read gives a system that shows nothing
// (the loader logs why), so a wrong file name costs the effect, not the scene.

#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/blend_func.h"
#include "engine/nodes/node.h"
#include "engine/nodes/particle_config.h"

namespace engine {

class ParticleEmitter;
struct Picture;
using PicturePtr = std::shared_ptr<const Picture>;

// FREE: particles stay where they were emitted when the system moves;
// RELATIVE: they follow the system's parent; GROUPED: the system itself.
using ParticlePositionType = ParticleConfig::PositionType;

class ParticleSystem : public Node {
  public:
    static ParticleSystem* create(const std::string& plistFile);

    // Stops emitting; live particles play out.
    void stopSystem();
    // Starts over: no particles, emitting from now.
    void resetSystem();
    // Still emitting or showing particles.
    bool isActive() const;
    // Removes itself once stopped and empty (off by default).
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType getPositionType() const { return positionType_; }

    // Replaces the description's picture.
    void setTexture(const std::string& pictureFile);
    const PicturePtr& getPicture() const { return picture_; }
    const std::string& getPictureFile() const { return pictureFile_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }

    // nullptr when the description could not be read.
    const ParticleEmitter* getEmitter() const { return emitter_.get(); }
    // Particle coordinates are world points for Free, the parent's space for
    // Relative, and this node's space for Grouped.
    const std::string& getPlistFile() const { return file_; }

    void update(float dt) override;
    void onEnter() override;
    std::string getDescription() const override;
    void describeDrawing(DrawItem& item) const override;

    ~ParticleSystem() override;

  protected:
    ParticleSystem();
    bool init(const std::string& plistFile);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::string file_;
    std::optional<ParticleConfig> config_;
    std::unique_ptr<ParticleEmitter> emitter_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    std::string pictureFile_;
    PicturePtr picture_;
    BlendFunc blend_;
    bool autoRemove_ = false;
};

}  // namespace engine
