// The chapter menu of biology (the longest list): building its scene, and one full frame of it at
// 1080x1920 while the list is flung (the frame stepped, the list moved by its momentum, the frame drawn),
// against a memcpy of the same 1080x1920 framebuffer in the same run. Run pinned to one core for the
// renderer's target. The assets are the ones the build assembled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/NativeEntry.h"
#include "bench/BenchApp.h"
#include "bench/FrameBaseline.h"
#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"
#include "screens/common/ScrollViewController.h"
#include "screens/menu/MenuScene.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The app started at 1080x1920 with fresh records that open biology with its advice closed; the records
// folder goes when the benchmark ends.
class MenuApp {
public:
    MenuApp() {
        app_.start(kWidth, kHeight);
        SaveData::saveInt(keys::kSelectSubject, 1);
        SaveData::saveInt(keys::hideAdvice(1), 1);
        SaveData::saveBool(keys::kBgmOff, true);
    }

private:
    BenchApp app_{"menu", false};
};

void BM_BuildBiologyMenuScene(benchmark::State& state) {
    MenuApp app;
    auto warm = MenuScene::createScene();  // pictures and fonts decoded once, as after the first visit
    if (!warm || !dynamic_cast<MenuScene*>(warm->children().front().get())) {
        state.SkipWithError("the menu scene cannot be built");
        return;
    }
    for (auto _ : state) {
        auto scene = MenuScene::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    // What one build makes: the list's nodes and the question ids read from the question file.
    auto* menu = dynamic_cast<MenuScene*>(warm->children().front().get());
    state.counters["listNodes"] = static_cast<double>(menu->scrollLayer()->children().size());
    state.counters["questionIds"] = static_cast<double>(menu->scrollLayer()->questionId().size());
}

// Frames of a menu being flung: whenever its momentum has run out, a new fling (a finger moving 30 points
// a frame for twelve frames, alternately up and down the list) is given between timed frames.
void BM_FlingFrame(benchmark::State& state) {
    MenuApp app;
    auto& director = engine::Director::shared();
    director.replaceScene(MenuScene::createScene(), false);
    director.stepFrame();
    auto* menu = dynamic_cast<MenuScene*>(director.runningScene()->children().front().get());
    if (!menu) {
        state.SkipWithError("the menu scene cannot be built");
        return;
    }
    auto* controller = menu->childByTag<ScrollViewController>(MenuScene::kControllerTag);
    render::FrameRenderer frames;
    frames.renderFrame(director);  // the first draw of every picture happens here, untimed
    float direction = 1;
    auto fling = [&] {
        const engine::Vec2 at = engine::Director::shared().metrics().visibleOrigin() + engine::Vec2(90, 160);
        float y = at.y - direction * 150;
        director.queueTouch(engine::TouchPhase::Began, {at.x, y});
        director.stepFrame();
        for (int k = 0; k < 12; ++k) {
            y += direction * 25;
            director.queueTouch(engine::TouchPhase::Moved, {at.x, y});
            director.stepFrame();
        }
        director.queueTouch(engine::TouchPhase::Ended, {at.x, y});
        direction = -direction;
    };
    std::int64_t flings = 0;
    const std::uint64_t drawnBefore = frames.framesDrawn();
    for (auto _ : state) {
        if (controller->velocity() == engine::Vec2() && !controller->isTouching()) {
            state.PauseTiming();
            fling();
            ++flings;
            state.ResumeTiming();
        }
        director.stepFrame();
        frames.invalidate();  // every frame drawn in full, even the last one of a fling
        frames.renderFrame(director);
        benchmark::DoNotOptimize(frames.framebuffer().pixel(540, 960));
    }
    state.counters["framesDrawn"] = static_cast<double>(frames.framesDrawn() - drawnBefore);
    state.counters["flings"] = static_cast<double>(flings);
}

void BM_MemcpyFrame(benchmark::State& state) {
    copyFrameBaseline(state, kWidth, kHeight);
}

}  // namespace

BENCHMARK(BM_BuildBiologyMenuScene)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
