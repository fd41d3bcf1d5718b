#include "host/desktop/monkey.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "app/host_callbacks.h"
#include "app/scene_layer.h"
#include "engine/core/asset_faults.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "host/desktop/runner.h"
#include "scenes/scene_table.h"

namespace desktop {

namespace {

int countNodes(const engine::Node* n) {
    int count = 1;
    for (const engine::Node* c : n->getChildren()) count += countNodes(c);
    return count;
}

// What a finger would aim at: visible nodes that show something (a picture,
// a text, a button) and have a box on screen.
void collectTargets(const engine::Node* n, const engine::Rect& screen,
                    std::vector<engine::Rect>& out) {
    if (!n->isVisible() || n->getOpacity() == 0) return;
    if (!n->getDescription().empty()) {
        engine::Rect box = engine::worldBoundingBox(n);
        if (box.size.width > 1 && box.size.height > 1 && box.intersectsRect(screen))
            out.push_back(box);
    }
    for (const engine::Node* c : n->getChildren()) collectTargets(c, screen, out);
}

const SceneLayer* sceneLayer(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const engine::Node* c : scene->getChildren()) {
        if (auto* layer = dynamic_cast<const SceneLayer*>(c)) return layer;
    }
    return nullptr;
}

}  // namespace

Monkey::Monkey(Session& session, uint32_t seed, MonkeyLimits limits,
               std::span<const SceneRow> scenes)
    : session_(session), seed_(seed), rng_(seed ^ 0x9e3779b9u), limits_(limits), scenes_(scenes) {
    previousLog_ = engine::setLogSink([this](const std::string& line) {
        if (assetFault_.empty() && engine::isAssetFault(line)) assetFault_ = line;
        if (previousLog_) previousLog_(line);
    });
}

Monkey::~Monkey() {
    engine::setLogSink(std::move(previousLog_));
}

int Monkey::randomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

engine::Vec2 Monkey::randomPoint() {
    engine::Size design = engine::Director::instance().designSize();
    std::uniform_real_distribution<float> x(0.0f, design.width), y(0.0f, design.height);
    return {x(rng_), y(rng_)};
}

engine::Vec2 Monkey::target() {
    engine::Director& director = engine::Director::instance();
    engine::Size design = director.designSize();
    engine::Rect screen(0, 0, design.width, design.height);
    std::vector<engine::Rect> boxes;
    if (engine::Scene* scene = director.getRunningScene()) collectTargets(scene, screen, boxes);
    if (boxes.empty() || chance(0.15)) return randomPoint();
    const engine::Rect& box = boxes[static_cast<size_t>(randomInt(0, int(boxes.size()) - 1))];
    // Somewhere inside it, mostly near its middle, and on the screen.
    std::normal_distribution<float> spread(0.0f, 0.2f);
    float x = box.getMidX() + box.size.width * std::clamp(spread(rng_), -0.5f, 0.5f);
    float y = box.getMidY() + box.size.height * std::clamp(spread(rng_), -0.5f, 0.5f);
    return {std::clamp(x, 0.0f, design.width - 1), std::clamp(y, 0.0f, design.height - 1)};
}

void Monkey::touch(engine::TouchPhase phase, engine::Vec2 design) {
    engine::Director& director = engine::Director::instance();
    engine::Vec2 view = Runner::designToView(design, director.designSize(), director.windowSize());
    director.queueTouch(phase, view.x, view.y);
}

void Monkey::frames(int n) {
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < n && fault_.empty(); ++i) {
        session_.stepFrame();
        answerHost();
        inputOffFrames_ = director.isInputEnabled() ? 0 : inputOffFrames_ + 1;
        const SceneLayer* layer = sceneLayer(director.getRunningScene());
        const engine::TouchListener* own = layer ? layer->ownTouchListener() : nullptr;
        listenerOffFrames_ = own && !own->isEnabled() ? listenerOffFrames_ + 1 : 0;
        engine::Scene* scene = director.getRunningScene();
        std::string name = scene ? scene->sceneName() : std::string();
        if (!name.empty() && name != lastScene_) {
            ++visits_[name];
            lastScene_ = name;
        }
        fault_ = check();
        if (fault_.empty()) fault_ = checkDrawing();
    }
}

// The host's questions get answers a moment later, as a phone's would.
void Monkey::answerHost() {
    const engine::RecentLines& calls = session_.desktopHost().calls();
    // An answer may call the host again; those calls are answered too.
    while (hostCallsSeen_ < calls.total()) {
        const std::vector<std::string> fresh = calls.since(hostCallsSeen_);
        hostCallsSeen_ = calls.total();
        for (const std::string& call : fresh) {
            if (call == "ShowRewardedVideo") ++videosPending_;
            if (call.starts_with("showNativeAlert")) {
                // The recording host numbers its alerts from 1.
                std::string id = std::to_string(++alertsSeen_);
                static constexpr int kButtons[] = {-1, -2, -3, 0};
                alertDidDismiss(id, kButtons[randomInt(0, 3)]);
            }
        }
    }
    while (videosPending_ > 0 && chance(0.2)) {
        --videosPending_;
        if (chance(0.7))
            VideoDone();
        else
            VideoFail();
    }
}

std::string Monkey::check() {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return "no running scene";
    if (!assetFault_.empty()) return assetFault_ + " in " + scene->sceneName();
    const long long limit =
        static_cast<long long>(limits_.inputOffSeconds * engine::kFramesPerSecond);
    if (inputOffFrames_ > limit)
        return "the input switch has been off for more than " +
               engine::numberText(static_cast<float>(limits_.inputOffSeconds)) + " s in " +
               scene->sceneName();
    if (listenerOffFrames_ > limit)
        return "the touch listener of " + scene->sceneName() + " has been off for more than " +
               engine::numberText(static_cast<float>(limits_.inputOffSeconds)) + " s";
    int nodes = countNodes(scene);
    if (nodes > limits_.maxNodes)
        return scene->sceneName() + " holds " + std::to_string(nodes) + " nodes, more than " +
               std::to_string(limits_.maxNodes);
    return {};
}

std::string Monkey::checkDrawing() {
    if (!session_.options().render) return {};
    const engine::Renderer& renderer = session_.renderer();
    if (renderer.framesNotDrawn() == 0) return {};
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return "a frame of " + (scene ? scene->sceneName() : std::string("no scene")) +
           " was not drawn";
}

void Monkey::oneEvent() {
    using engine::TouchPhase;
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    if (roll < 0.55) {  // a tap
        engine::Vec2 p = target();
        touch(TouchPhase::BEGAN, p);
        frames(randomInt(1, 6));
        touch(TouchPhase::ENDED, p);
    } else if (roll < 0.75) {  // a stroke, a frame a step
        engine::Vec2 from = target(), to = chance(0.5) ? target() : randomPoint();
        int steps = randomInt(2, 40);
        touch(TouchPhase::BEGAN, from);
        frames(1);
        for (int k = 1; k <= steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(steps);
            touch(TouchPhase::MOVED, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        touch(chance(0.95) ? TouchPhase::ENDED : TouchPhase::CANCELLED, to);
    } else if (roll < 0.82) {  // a long hold
        engine::Vec2 p = target();
        touch(TouchPhase::BEGAN, p);
        frames(randomInt(30, 180));
        touch(TouchPhase::ENDED, p);
    } else if (roll < 0.88) {
        engine::Director::instance().queueKey(engine::kKeyBack);
    } else if (roll < 0.90) {
        session_.enterBackground();
        frames(randomInt(1, 60));
        session_.enterForeground();
    } else if (roll < 0.90 + limits_.jumpChance && !scenes_.empty()) {
        // Straight to any scene of the table, as `open` does. The game leaves
        // a scene through a fade, which switches input back on once the new
        // scene is in; so does a jump, after the frame that swaps the scenes.
        // Switched on any sooner, it would lose to the scene cut off, which
        // may still switch input off in that frame (a game lost as the jump
        // comes) and never on again, leaving the next scene deaf through no
        // fault of its own. (A real fade would not do here: it stands still
        // while a game's pause menu holds the clock.)
        const SceneRow& row = scenes_[static_cast<size_t>(randomInt(0, int(scenes_.size()) - 1))];
        engine::Director::instance().replaceScene(row.create());
        frames(1);
        engine::Director::instance().setInputEnabled(true);
    }
    // Then the game runs on a little, now and then for a few seconds.
    frames(chance(0.9) ? randomInt(1, 20) : randomInt(60, 300));
}

std::string Monkey::play(long long events) {
    for (; played_ < events && fault_.empty(); ++played_) {
        try {
            oneEvent();
        } catch (const std::exception& e) {
            fault_ = std::string("exception: ") + e.what();
        } catch (...) {
            fault_ = "an exception that is not a std::exception";
        }
        if (!fault_.empty()) {
            fault_ = "seed " + std::to_string(seed_) + ", event " + std::to_string(played_ + 1) +
                     ", " + session_.trace().formatTime(session_.trace().frames()) +
                     " s: " + fault_;
        }
    }
    return fault_;
}

std::string Monkey::summary() const {
    std::string out = "monkey: " + std::to_string(played_) + " events, " +
                      std::to_string(engine::Director::instance().elapsedFrames()) +
                      " frames, scenes";
    for (const auto& [name, count] : visits_) out += " " + name + " " + std::to_string(count);
    return out;
}

}  // namespace desktop
