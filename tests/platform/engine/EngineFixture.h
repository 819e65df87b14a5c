// A fresh director with a running empty scene for each test, and a way to run frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/media/ImageCache.h"

// Registers an in-memory opaque white image of w x h pixels under `name`.
inline void fakeImage(const std::string& name, int w, int h) {
    media::Image::Pixels px;
    px.width = w;
    px.height = h;
    px.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    media::ImageCache::shared().put(media::Image::fromPixels(name, std::move(px)));
}

// "began", "moved", "ended" or "cancelled", for logs of touch events.
inline std::string phaseName(engine::TouchPhase p) {
    switch (p) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Ended:
            return "ended";
        default:
            return "cancelled";
    }
}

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
