#include "engine/nodes/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// A duration of -1 sets no end: such an emitter stays active until stop() is called.
ParticleConfig steady(float rate, int max, float lifespan, float duration = -1) {
    ParticleConfig c;
    c.emissionRate = rate;
    c.maxParticles = max;
    c.particleLifespan = lifespan;
    c.duration = duration;
    return c;
}

void run(ParticleEmitter& emitter, int frames, float x = 0, float y = 0) {
    for (int i = 0; i < frames; ++i) emitter.update(kFrameSeconds, x, y);
}

TEST(ParticleEmitterTest, EmitsAtTheRateCarryingFractionsUpToTheCap) {
    // Counts chosen half-way between whole numbers so float rounding cannot
    // tip them.
    const struct {
        float rate;
        int max;
        int frames;
        size_t expected;
    } cases[] = {
        {30, 1000, 61, 30},  // half a particle a frame
        {7, 1000, 100, 11},  // 11.67 owed
        {1000, 50, 1, 16},   // 16.67 in the first frame
        {1000, 50, 10, 50},  // held at the cap
        {0, 50, 60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " frames " << c.frames);
        Random random(1);
        // A lifespan of 100 s outlasts the longest run, 100 frames or 1.67 s, so nothing dies and
        // the size counts births.
        ParticleEmitter emitter(steady(c.rate, c.max, 100), random);
        run(emitter, c.frames);
        EXPECT_EQ(emitter.particles().size(), c.expected);
        EXPECT_TRUE(emitter.isActive());
    }
}

TEST(ParticleEmitterTest, ParticlesLiveTheirLifespanThenTheEmitterIsDone) {
    Random random(1);
    // At 600 a second the first frame owes 600 / 60 = 10 particles, which is also the cap, so all
    // ten have the same age.
    ParticleEmitter emitter(steady(600, 10, 0.5f), random);
    run(emitter, 1);
    // stop() ends emission but leaves the living particles, which is why isActive() and isDone()
    // are told apart here.
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    EXPECT_FALSE(emitter.isDone());
    run(emitter, 28);  // 0.48 s old
    EXPECT_EQ(emitter.particles().size(), 10u);
    run(emitter, 3);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_TRUE(emitter.isDone());
}

TEST(ParticleEmitterTest, DurationEndsEmissionMidFrame) {
    Random random(1);
    // 0.55 s at 50 a second: 27.5 owed, 27 emitted, none after.
    ParticleEmitter emitter(steady(50, 1000, 10, 0.55f), random);
    run(emitter, 32);  // 0.533 s
    EXPECT_TRUE(emitter.isActive());
    // Frame 33 ends right at 0.55 s, where rounding could tip the result, so the test looks after
    // frames 32 and 34.
    run(emitter, 2);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_EQ(emitter.particles().size(), 27u);
    run(emitter, 60);
    EXPECT_EQ(emitter.particles().size(), 27u);
    EXPECT_FALSE(emitter.isDone());

    // reset() must drop the elapsed time and the half particle still owed too: with 0.5 left over,
    // the second run could reach 28.
    emitter.reset();
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 34);
    EXPECT_EQ(emitter.particles().size(), 27u);
}

TEST(ParticleEmitterTest, VariancesStayWithinTheirRange) {
    // 6000 a second fills the cap of 100 in a single update, a sample large enough to test the
    // spread.
    ParticleConfig c = steady(6000, 100, 1);
    c.particleLifespanVariance = 0.5f;
    c.startParticleSize = 30;
    c.startParticleSizeVariance = 10;
    c.sourcePositionVariancex = 20;
    c.startColorVariance = {0.5f, 0, 0, 0};
    c.startColor = {0.8f, 0.2f, 0.2f, 1};
    Random random(7);
    ParticleEmitter emitter(c, random);
    emitter.update(kFrameSeconds, 100, 50);
    ASSERT_EQ(emitter.particles().size(), 100u);
    float minSize = 1e9f, maxSize = 0;
    for (const Particle& p : emitter.particles()) {
        EXPECT_GE(p.size, 20);
        EXPECT_LE(p.size, 40);
        EXPECT_GE(p.x, 80);
        EXPECT_LE(p.x, 120);
        EXPECT_FLOAT_EQ(p.y, 50);
        EXPECT_GE(p.timeToLive, 0.5f);
        EXPECT_LE(p.timeToLive, 1.5f);
        EXPECT_GE(p.r, 0.3f);
        EXPECT_LE(p.r, 1.0f);  // 0.8 + 0.5 is clamped
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
    }
    // Variance really varies, both ways.
    EXPECT_LT(minSize, 25);
    EXPECT_GT(maxSize, 35);
}

TEST(ParticleEmitterTest, GravityModeMovesByVelocityAndGravityAndFadesColour) {
    // The one particle lives 2 s and is looked at after 1 s, so each faded value is half way: size
    // 10 to 30 gives 20, rotation 0 to 90 gives 45.
    ParticleConfig c = steady(60, 1, 2);
    c.speed = 100;
    c.angle = 0;
    c.gravityy = -100;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 0, 1, 0};
    c.startParticleSize = 10;
    c.finishParticleSize = 30;
    c.rotationStart = 0;
    c.rotationEnd = 90;
    Random random(1);
    ParticleEmitter emitter(c, random);
    emitter.update(kFrameSeconds, 200, 300);
    ASSERT_EQ(emitter.particles().size(), 1u);
    // The emitter moving away does not drag a free particle along.
    run(emitter, 60, 500, 500);
    ASSERT_EQ(emitter.particles().size(), 1u);
    const Particle& p = emitter.particles()[0];
    EXPECT_NEAR(p.x, 300, 0.5);
    EXPECT_NEAR(p.y, 300 - 50, 1.5);  // half g t^2, stepped per frame
    EXPECT_NEAR(p.a, 0.5f, 0.01);
    EXPECT_NEAR(p.g, 0.5f, 0.01);
    EXPECT_NEAR(p.size, 20, 0.1);
    EXPECT_NEAR(p.rotation, 45, 0.1);
}

TEST(ParticleEmitterTest, RadialAccelerationPushesAwayFromTheBirthPoint) {
    ParticleConfig c = steady(60, 1, 5);
    c.speed = 10;
    c.angle = 90;
    // The speed matters: at the birth point itself there is no outward direction, and moving up at
    // 10 gives it one.
    c.radialAcceleration = 100;
    Random random(1);
    ParticleEmitter emitter(c, random);
    emitter.update(kFrameSeconds, 0, 0);
    run(emitter, 60);
    const Particle& p = emitter.particles()[0];
    // 10 t + 50 t^2 straight up, no sideways drift.
    EXPECT_NEAR(p.y, 60, 1.5);
    EXPECT_NEAR(p.x, 0, 1e-3);
}

TEST(ParticleEmitterTest, RadialModeCirclesInFromMaxToMinRadius) {
    ParticleConfig c = steady(60, 1, 2);
    c.emitterType = ParticleConfig::EmitterType::Radial;
    c.maxRadius = 100;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    c.angle = 0;
    Random random(1);
    ParticleEmitter emitter(c, random);
    emitter.update(kFrameSeconds, 10, 20);
    ASSERT_EQ(emitter.particles().size(), 1u);
    EXPECT_NEAR(emitter.particles()[0].x, 110, 1e-3);
    EXPECT_NEAR(emitter.particles()[0].y, 20, 1e-3);
    // Half of the 2 s life brings the radius from 100 to 50, and 90 degrees turn it upwards: (10,
    // 20 + 50).
    run(emitter, 60);
    const Particle& p = emitter.particles()[0];
    // One second on: a quarter turn, half way in.
    EXPECT_NEAR(p.x, 10, 0.1);
    EXPECT_NEAR(p.y, 70, 0.1);
}

// What may be alive at once is bounded by the area it may cover, whatever the
// file asks for: sizes, growth, a tall texture and tinting all count.
TEST(ParticleEmitterTest, LiveParticlesStayWithinTheAreaBudget) {
    const struct {
        const char* what;
        float start, finish;
        int textureWidth, textureHeight;
        bool tinted;
        size_t most;  // live particles the budget leaves room for
    } cases[] = {
        {"specks", 0, 0, 64, 64, false, size_t(kParticleAreaBudget / kMinParticleArea)},
        {"large", 300, 300, 64, 64, false, size_t(kParticleAreaBudget / (300 * 300))},
        {"growing", 1, 1000, 64, 64, false, 1},
        {"tall texture", 100, 100, 10, 1000, false, 1},
        {"tinted specks", 0, 0, 64, 64, true,
         size_t(kParticleAreaBudget / (kMinParticleArea + kTintedPixelArea * 64 * 64))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = steady(5000, kMaxParticleCount, 60);
        config.startParticleSize = c.start;
        config.finishParticleSize = c.finish;
        if (c.tinted) config.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
        Random random(1);
        ParticleEmitter emitter(config, random);
        emitter.setTextureSize(c.textureWidth, c.textureHeight);
        EXPECT_FALSE(emitter.reachedBudget());
        for (int frame = 0; frame < 120; ++frame) {
            emitter.update(kFrameSeconds, 0, 0);
            ASSERT_LE(emitter.particles().size(), std::max<size_t>(c.most, 1));
            // A lone particle may pass it; the caps bound what that one costs.
            if (emitter.particles().size() > 1) {
                ASSERT_LE(emitter.liveArea(), kParticleAreaBudget);
            }
        }
        EXPECT_TRUE(emitter.reachedBudget());
        // Full, not starved: within a particle of the room there is.
        EXPECT_GE(emitter.particles().size() + 1, c.most);
    }
}

// The game's own effects are drawn as their files say: no cap applies to any
// of them and none comes near its area budget, so none looks any different.
TEST(ParticleEmitterTest, TheGamesOwnEffectsAreUntouchedByTheCapsAndTheBudget) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MANDAP_ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        std::vector<std::string> lines;
        auto previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
        std::optional<ParticleConfig> config = loadParticleConfig(entry.path().string());
        setLogSink(previous);
        ASSERT_TRUE(config.has_value());
        EXPECT_TRUE(lines.empty()) << lines.front();
        PicturePtr texture = loadPicture(entry.path().parent_path() / config->textureName);
        ASSERT_NE(texture, nullptr);
        float most = 0;
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            Random random(seed);
            ParticleEmitter emitter(*config, random);
            emitter.setTextureSize(texture->width, texture->height);
            for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
                emitter.update(kFrameSeconds, 0, 0);
                most = std::max(most, emitter.liveArea());
            }
            EXPECT_FALSE(emitter.reachedBudget());
        }
        // Room to spare, so a slightly larger effect would not change either.
        EXPECT_LT(most, 0.75f * kParticleAreaBudget);
        std::printf("%s: at most %.0f%% of the area budget\n", name.c_str(),
                    100.0 * most / kParticleAreaBudget);
    }
    EXPECT_GE(files, 10);
    clearParticleConfigCache();
    clearPictureCache();
}

}  // namespace
}  // namespace engine
