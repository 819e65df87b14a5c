// The check screen at 1080x1920, in-process as a host runs it: building the scene for the largest section
// (the question file loaded and indexed, the interface and the first card laid out), the busiest frame (the
// page turn over a revealed card with commentary), and the worst frame of a whole section played with
// remember and forget mixed and drawn every frame (the fade into the screen counted apart); against a memcpy
// of the frame in the same run. The assets are the ones the build assembled.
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
#include "content/SaveData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/media/FontCache.h"
#include "platform/media/ImageCache.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"
#include "screens/check_mode/DetailScene.h"
#include "screens/common/Navigation.h"

namespace {

// Chemistry's first section: 20 questions, the most of any section.
constexpr int kSubject = 3;
constexpr int kSection = 0;
constexpr int kQuestions = 20;
// One frame of the 60 Hz loop.
constexpr double kBudgetMs = 1000.0 / 60.0;

// The app started at 1080x1920 on fresh records, with the largest section chosen.
class App {
public:
    App() {
        app_.start();
        host::Random::shared().seed(16);
        choose();
    }
    // The chapter list's hand-over: the section, from its first question; no question remembered yet.
    static void choose() {
        SaveData::saveInt(keys::kSelectSubject, kSubject);
        SaveData::saveInt(keys::kSelectQuestion, kSection);
        SaveData::saveInt(keys::kSelectNum, 0);
    }
    // Runs the check screen: replaced in, past its fade and its first card's entry.
    static DetailScene* openCheck() {
        auto& director = engine::Director::shared();
        director.replaceScene(Navigation::shared().make(Destination::Check), true);
        for (int i = 0; i < 100; ++i)
            director.stepFrame();
        return check();
    }
    static DetailScene* check() {
        auto* scene = engine::Director::shared().runningScene();
        return scene && !scene->children().empty()
                   ? dynamic_cast<DetailScene*>(scene->children().front().get())
                   : nullptr;
    }

private:
    BenchApp app_{"check"};
};

App& app() {
    static App instance;
    return instance;
}

// The centre of the visible button with `tag` on the check screen, or (-1, -1).
engine::Vec2 buttonAt(int tag) {
    engine::Vec2 at{-1, -1};
    engine::Director::shared().runningScene()->walkVisible([&](engine::Node& n) {
        if (n.tag() == tag && dynamic_cast<engine::MenuItem*>(&n) != nullptr)
            at = n.worldBoundingBox().center();
    });
    return at;
}

// Argument 0: the pictures and fonts decoded before, as when the menu has shown them; 1: all forgotten
// first, as on the app's first entry to any screen that uses them.
void BM_BuildCheckSceneLargestSection(benchmark::State& state) {
    app();
    const bool cold = state.range(0) == 1;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            media::ImageCache::shared().clear();
            media::FontCache::shared().clear();
            state.ResumeTiming();
        }
        auto scene = DetailScene::createScene();
        if (!scene) {
            state.SkipWithError("the check scene could not be built");
            break;
        }
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCheckSceneLargestSection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// A revealed card with commentary, then next: the frame 10 of the page turn, drawn again and again.
void BM_PageTurnOverRevealedCardFrame(benchmark::State& state) {
    app();
    auto& director = engine::Director::shared();
    App::openCheck();
    // The section's first card with a commentary: forget reveals it.
    while (App::check() && !App::check()->hasComment()) {
        director.queueTouch(engine::TouchPhase::Began, buttonAt(DetailScene::kRememberTag));
        director.queueTouch(engine::TouchPhase::Ended, buttonAt(DetailScene::kRememberTag));
        for (int i = 0; i < 70; ++i)
            director.stepFrame();
    }
    const engine::Vec2 forget = buttonAt(DetailScene::kForgetTag);
    director.queueTouch(engine::TouchPhase::Began, forget);
    director.queueTouch(engine::TouchPhase::Ended, forget);
    for (int i = 0; i < 70; ++i)
        director.stepFrame();
    const engine::Vec2 next = buttonAt(DetailScene::kNextTag);
    director.queueTouch(engine::TouchPhase::Began, next);
    director.queueTouch(engine::TouchPhase::Ended, next);
    for (int i = 0; i < 10; ++i)
        director.stepFrame();
    render::FrameRenderer frames;
    frames.renderFrame(director);
    for (auto _ : state) {
        frames.invalidate();
        benchmark::DoNotOptimize(frames.renderFrame(director));
        benchmark::ClobberMemory();
    }
    App::choose();
}
BENCHMARK(BM_PageTurnOverRevealedCardFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The whole section: remember, forget (then next) in turn, every frame stepped and drawn. worstFrameMs is
// the slowest frame after the fade into the screen (step and draw together), worstFrameAt its number in
// its run, worstEntryFrameMs the slowest frame of the fade, where the screen's pictures are first drawn;
// framesOver16.7ms counts the frames after the fade over one frame of the 60 Hz loop.
void BM_WholeSectionRunWorstFrame(benchmark::State& state) {
    app();
    auto& director = engine::Director::shared();
    constexpr int kEntryFrames = 31;  // the fade into the screen, its pictures drawn for the first time
    double worst = 0;
    double worstEntry = 0;
    double worstAt = 0;
    std::int64_t overBudget = 0;
    std::int64_t framesRun = 0;
    for (auto _ : state) {
        for (int n = 1; n <= 208; ++n)
            SaveData::saveBool(keys::check(kSubject, n), false);
        App::choose();
        render::FrameRenderer frames;
        int ranFrames = 0;
        director.replaceScene(Navigation::shared().make(Destination::Check), true);
        auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame();
            frames.renderFrame(director);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            double& slot = ranFrames < kEntryFrames ? worstEntry : worst;
            if (took.count() > slot) {
                slot = took.count();
                if (ranFrames >= kEntryFrames)
                    worstAt = static_cast<double>(ranFrames);
            }
            if (ranFrames >= kEntryFrames && took.count() > kBudgetMs)
                ++overBudget;
            ++framesRun;
            ++ranFrames;
        };
        auto tap = [&](int tag) {
            const engine::Vec2 at = buttonAt(tag);
            director.queueTouch(engine::TouchPhase::Began, at);
            frame();
            director.queueTouch(engine::TouchPhase::Ended, at);
            frame();
        };
        for (int i = 0; i < 100; ++i)
            frame();
        for (int k = 0; k < kQuestions; ++k) {
            if (k % 2 == 0) {
                tap(DetailScene::kRememberTag);
            } else {
                tap(DetailScene::kForgetTag);
                for (int i = 0; i < 60; ++i)
                    frame();
                tap(DetailScene::kNextTag);
            }
            for (int i = 0; i < 66; ++i)
                frame();
        }
        for (int i = 0; i < 120; ++i)  // the dark overlay, the result screen and its pop-in
            frame();
    }
    state.counters["worstFrameMs"] = worst;
    state.counters["worstEntryFrameMs"] = worstEntry;
    state.counters["framesOver16.7ms"] = static_cast<double>(overBudget);
    state.counters["worstFrameAt"] = worstAt;
    state.counters["frames"] = static_cast<double>(framesRun);
}
BENCHMARK(BM_WholeSectionRunWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MemcpyFrame1080x1920(benchmark::State& state) {
    copyFrameBaseline(state, 1080, 1920);
}
BENCHMARK(BM_MemcpyFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
