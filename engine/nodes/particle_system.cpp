/*
 * Ties a particle description to the node tree. Loading builds an emitter from the description,
 * each update gives it the point to emit from, and describeDrawing hands out a view of its live
 * particles. The emitter stays null when the description could not be loaded or memory ran out, so
 * code that uses it checks it first. The position type picks the emission point and is also passed
 * on with the drawing, so both must mean the same space.
 */
#include "engine/nodes/particle_system.h"

#include <new>

#include "engine/core/log.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"

namespace engine {
namespace {

// A value not listed becomes ONE, so a description with two unknown factors is drawn additively.
BlendFactor factorFromFile(int gl) {
    switch (gl) {
        case blend::kZero:
            return BlendFactor::ZERO;
        case blend::kOne:
            return BlendFactor::ONE;
        case blend::kSrcColor:
            return BlendFactor::SRC_COLOR;
        case blend::kOneMinusSrcColor:
            return BlendFactor::ONE_MINUS_SRC_COLOR;
        case blend::kSrcAlpha:
            return BlendFactor::SRC_ALPHA;
        case blend::kOneMinusSrcAlpha:
            return BlendFactor::ONE_MINUS_SRC_ALPHA;
        case blend::kDstAlpha:
            return BlendFactor::DST_ALPHA;
        case blend::kOneMinusDstAlpha:
            return BlendFactor::ONE_MINUS_DST_ALPHA;
        case blend::kDstColor:
            return BlendFactor::DST_COLOR;
        case blend::kOneMinusDstColor:
            return BlendFactor::ONE_MINUS_DST_COLOR;
        default:
            return BlendFactor::ONE;
    }
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
// Defaulted here because the header only forward-declares ParticleEmitter, and unique_ptr needs
// the complete type to delete it.
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    file_ = plistFile;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A missing or damaged file is logged by the loader; the node stays, empty.
    config_ = loadParticleConfig(plistFile);
    if (!config_) return true;
    try {
        emitter_ = std::make_unique<ParticleEmitter>(*config_, random());
    } catch (const std::bad_alloc&) {
        log("particles unreadable: " + plistFile + " (out of memory)");
        // Dropped as well, so that this system ends up in the same state as one whose file could
        // not be read.
        config_.reset();
        return true;
    }
    positionType_ = config_->positionType;
    blend_ = BlendFunc{factorFromFile(config_->blendFuncSource),
                       factorFromFile(config_->blendFuncDestination)};
    // Comes after the emitter is made, because setTexture passes the picture's size on to it.
    setTexture(config_->textureName);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (emitter_) scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (!emitter_) return;
    Vec2 source;
    // The node's origin in the space the particles live in. For a node of zero size at (10, 5),
    // under an unscaled, unrotated parent with its origin at world (100, 0), Free gives (110, 5),
    // Relative (10, 5) and Grouped (0, 0).
    switch (positionType_) {
        case ParticlePositionType::Free:
            source = convertToWorldSpace(Vec2::ZERO);
            break;
        case ParticlePositionType::Relative:
            source = getPosition();
            break;
        case ParticlePositionType::Grouped:
            source = Vec2::ZERO;
            break;
    }
    emitter_->update(dt, source.x, source.y);
    if (emitter_->reachedBudget()) reportParticleBudget(file_);
    // Kept last: leaving the parent may give up the last hold on this node, so no member may be
    // used after it.
    if (autoRemove_ && emitter_->isDone()) removeFromParent();
}

void ParticleSystem::stopSystem() {
    if (emitter_) emitter_->stop();
}

void ParticleSystem::resetSystem() {
    if (emitter_) emitter_->reset();
}

bool ParticleSystem::isActive() const {
    return emitter_ && !emitter_->isDone();
}

void ParticleSystem::setTexture(const std::string& pictureFile) {
    pictureFile_ = pictureFile;
    picture_ = pictureFile.empty() ? nullptr : loadPicture(pictureFile);
    // Without a picture the emitter keeps the size it had before.
    if (emitter_ && picture_) emitter_->setTextureSize(picture_->width, picture_->height);
}

void ParticleSystem::describeDrawing(DrawItem& item) const {
    item.kind = DrawKind::PARTICLES;
    item.picture = &picture_;
    item.blend = blend_;
    item.space = positionType_;
    if (emitter_) {
        // The item points into the emitter's own vector and at picture_, so it must be used before
        // either changes or the node goes.
        const std::vector<Particle>& live = emitter_->particles();
        item.simulated = true;
        item.particles = {live.empty() ? nullptr : live.data(), live.size(), sizeof(Particle)};
    }
}

std::string ParticleSystem::getDescription() const {
    return file_;
}

}  // namespace engine
