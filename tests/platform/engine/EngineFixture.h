// A fresh director with a running empty scene for each test, and a way to run frames.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().metrics().setFrameSize({1080, 1920});
        director().metrics().setContentScaleFactor(2);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::shared(); }
    engine::Scene& scene() { return *director().runningScene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director().stepFrame();
    }
    void touch(engine::TouchPhase phase, float x, float y) { director().queueTouch(phase, {x, y}); }
    void tap(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
        step();
        touch(engine::TouchPhase::Ended, x, y);
        step();
    }

    std::shared_ptr<engine::Scene> scene_;
};
