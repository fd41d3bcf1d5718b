#pragma once
// A fresh director, services and picture cache for every engine test, and the
// small helpers the tests share: in-memory pictures of a given size, a running
// scene with one layer, and touches fed in design points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"
#include "tests/support/log_capture.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { resetEngineState(); }
    void TearDown() override { resetEngineState(); }

    // A picture the sprites can name without a file on disk.
    static void addTestPicture(const std::string& name, int w, int h) {
        addPicture(name, makePicture(name, w, h));
    }

    // Runs a scene holding one layer and steps one frame so it is running.
    Layer* runLayer() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return layer;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }

    // Design points; the default window equals the design size, so a design
    // point is the view pixel (x, 1024 - y).
    static void touch(TouchPhase phase, float x, float y) {
        Size d = Director::instance().designSize();
        Size w = Director::instance().windowSize();
        Director::instance().queueTouch(phase, x * w.width / d.width,
                                        (d.height - y) * w.height / d.height);
    }
    static void tap(float x, float y) {
        touch(TouchPhase::BEGAN, x, y);
        frames(1);
        touch(TouchPhase::ENDED, x, y);
        frames(1);
    }

    LogCapture capturedLog;
    std::vector<std::string>& logLines = capturedLog.lines;
};

}  // namespace engine::testing
