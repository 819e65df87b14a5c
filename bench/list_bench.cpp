// The weak-point list at its largest, with every question of the four subjects weak (719 rows): building
// the list screen, and one frame of it (the frame's step and its drawing at 1080x1920) while the list is
// flung, against a memcpy of the same framebuffer in the same run.
// The app runs in-process as a host runs it, on the assets the build assembled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/NativeEntry.h"
#include "bench/BenchApp.h"
#include "bench/FrameBaseline.h"
#include "content/Keys.h"
#include "content/SubjectData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Framebuffer.h"
#include "platform/store/Store.h"
#include "screens/common/ScrollViewController.h"
#include "screens/weak/ListScene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The app started at 1080x1920 on fresh records in which every question has been tested and answered
// wrongly; kept for the whole run.
class WeakApp {
public:
    WeakApp() {
        for (int s = 1; s <= 4; ++s) {
            for (int n = 1; n <= SubjectData::questionTotal(s); ++n)
                store::Store::shared().setInt(keys::testCount(s, n), 1);
        }
        started_ = app_.start(kWidth, kHeight);
    }
    bool started() const { return started_; }

private:
    BenchApp app_{"list"};
    bool started_ = false;
};

WeakApp& app() {
    static WeakApp shared;
    return shared;
}

// Building the list screen: the four question files read, 719 rows selected and laid out.
void BM_BuildListAllWeak(benchmark::State& state) {
    if (!app().started()) {
        state.SkipWithError("the app did not start");
        return;
    }
    std::shared_ptr<engine::Scene> scene = ListScene::createScene();  // the pictures decoded once
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
        scene = ListScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
    if (scene && !scene->children().empty())
        rows = static_cast<ListScene*>(scene->children().front().get())->list()->getQuestionCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BuildListAllWeak)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A finger flicking the list upwards: down, five frames of 40 points each, up.
void fling() {
    auto& director = engine::Director::shared();
    engine::Vec2 at = director.metrics().visibleOrigin() + engine::Vec2(90, 60);
    director.queueTouch(engine::TouchPhase::Began, at);
    director.stepFrame();
    for (int i = 0; i < 5; ++i) {
        at.y += 40;
        director.queueTouch(engine::TouchPhase::Moved, at);
        director.stepFrame();
    }
    director.queueTouch(engine::TouchPhase::Ended, at);
    director.stepFrame();
}

// One frame of the list in free motion after a fling: the director's step (the controller moving the
// content) and the frame drawn. The list is flung again whenever it has slowed down, and brought back to
// its top near its end, outside the timing.
void BM_ListFrameWhileFlinging(benchmark::State& state) {
    if (!app().started()) {
        state.SkipWithError("the app did not start");
        return;
    }
    auto& director = engine::Director::shared();
    director.replaceScene(ListScene::createScene(), false);
    director.stepFrame();
    auto* screen = dynamic_cast<ListScene*>(director.runningScene()->children().front().get());
    auto* controller = screen->childByTag<ScrollViewController>(ListScene::kControllerTag);
    engine::Node* inner = screen->scrollView()->innerContainer();
    const float top = inner->position().y;
    auto frames = std::make_unique<render::FrameRenderer>();
    frames->renderFrame(director);
    double worst = 0;
    for (auto _ : state) {
        if (std::abs(controller->velocity().y) < 5) {
            state.PauseTiming();
            if (inner->position().y > -1000)
                inner->setPositionY(top);
            fling();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        director.stepFrame();
        frames->renderFrame(director);
        benchmark::DoNotOptimize(frames->framebuffer().pixel(540, 960));
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worstMs"] = worst;
    state.counters["framesDrawn"] = static_cast<double>(frames->framesDrawn());
}
BENCHMARK(BM_ListFrameWhileFlinging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The baseline: one memcpy of a 1080x1920 framebuffer into another.
void BM_MemcpyFrame(benchmark::State& state) {
    copyFrameBaseline(state, kWidth, kHeight);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
