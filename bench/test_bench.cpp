// The test screen at 1080x1920 on the shipped questions: building it for the largest section, its busiest
// frames (the count over a laid-out question; the result screen with both particle systems, each a frame
// stepped and drawn), a memcpy of the same framebuffer as the baseline, and the worst frame of a whole
// section played through and drawn every frame as a host draws it.
// The assets are the ones the build assembled. With LUMORA_BENCH_SLOW set, the whole-section run lists each
// frame over 16.7 ms on standard error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"
#include "screens/common/Navigation.h"
#include "screens/test_mode/TestScene.h"

namespace {

// The largest section of the curriculum: chemistry, chapter 1, section 1 (20 questions).
constexpr int kSubject = 3;
constexpr int kChapter = 1;
constexpr int kSection = 1;
constexpr int kQuestions = 20;

// The app started as a host starts it, on fresh records, with the largest section chosen.
class App {
public:
    App() {
        app_.start();
        SaveData::saveInt(keys::kSelectSubject, kSubject);
        SaveData::saveInt(keys::kSelectSection, kChapter);
        SaveData::saveInt(keys::kSelectQuestion, kSection);
        SaveData::saveInt(keys::kSelectTitleNum, kSection);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens a new test screen (without a fade) and runs its first frame; null when it cannot be built.
    TestScene* openTest() {
        auto& director = engine::Director::shared();
        director.replaceScene(Navigation::shared().make(Destination::Test));
        director.stepFrame();
        auto* scene = director.runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<TestScene*>(scene->children().front().get())
                                                   : nullptr;
    }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine::Director::shared().stepFrame();
    }
    // The correct answer's button of the question on screen.
    static engine::MenuItem* correctButton(TestScene& test) {
        engine::MenuItem* found = nullptr;
        test.walkVisible([&](engine::Node& n) {
            if (n.tag() == TestScene::kAnswerButtonTag + test.answerSlot())
                found = dynamic_cast<engine::MenuItem*>(&n);
        });
        return found;
    }

private:
    BenchApp app_{"test"};
};

void BM_BuildTestScene(benchmark::State& state) {
    App app;
    app.openTest();  // the pictures and fonts are loaded once, as on a second visit
    for (auto _ : state) {
        auto scene = Navigation::shared().make(Destination::Test);
        if (!scene) {
            state.SkipWithError("the test screen cannot be built");
            return;
        }
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTestScene)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// A frame of the count (0.5 s in: the dim layer, the turning ring and the label over the first question),
// drawn again each time.
void BM_CountFrame(benchmark::State& state) {
    App app;
    if (app.openTest() == nullptr) {
        state.SkipWithError("the test screen cannot be built");
        return;
    }
    App::step(30);
    render::FrameRenderer frames;
    auto& director = engine::Director::shared();
    for (auto _ : state) {
        frames.invalidate();
        frames.renderFrame(director);
        benchmark::DoNotOptimize(frames.framebuffer().pixel(540, 960));
    }
}
BENCHMARK(BM_CountFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Frames of the full-score result screen, its two particle systems in full flow: each one stepped and drawn.
void BM_ResultFrame(benchmark::State& state) {
    App app;
    TestScene* test = app.openTest();
    if (test == nullptr) {
        state.SkipWithError("the test screen cannot be built");
        return;
    }
    App::step(240);
    for (int q = 0; q < kQuestions; ++q) {
        App::step(1);
        test->answer(App::correctButton(*test));
        App::step(60);
    }
    App::step(18 + 180);
    if (test->getChildByTag(TestScene::kParticle1Tag) == nullptr) {
        state.SkipWithError("no result screen");
        return;
    }
    render::FrameRenderer frames;
    auto& director = engine::Director::shared();
    for (auto _ : state) {
        director.stepFrame();
        frames.renderFrame(director);
        benchmark::DoNotOptimize(frames.framebuffer().pixel(540, 960));
    }
}
BENCHMARK(BM_ResultFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_MemcpyFrame(benchmark::State& state) {
    copyFrameBaseline(state, 1080, 1920);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

// The whole section as a learner meets it: the count, each question answered 1.5 s after it is live (the
// last one left to time out), the page turns, the result screen for 3 s; every frame stepped and drawn.
// The counters give the worst and the mean frame and the frames over 16.7 ms.
void BM_WholeSectionWorstFrame(benchmark::State& state) {
    double worst = 0, total = 0;
    std::int64_t frameCount = 0, over = 0;
    for (auto _ : state) {
        App app;
        TestScene* test = app.openTest();
        if (test == nullptr) {
            state.SkipWithError("the test screen cannot be built");
            return;
        }
        render::FrameRenderer frames;
        auto& director = engine::Director::shared();
        const auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame();
            frames.renderFrame(director);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            over += ms > 1000.0 / 60 ? 1 : 0;
            if (ms > 1000.0 / 60 && std::getenv("LUMORA_BENCH_SLOW"))
                std::fprintf(stderr, "slow frame %lld: %.1f ms\n", static_cast<long long>(director.frame()),
                             ms);
            ++frameCount;
        };
        for (int i = 0; i < 240; ++i)
            frame();
        for (int q = 0; q < kQuestions; ++q) {
            for (int i = 0; i < 90; ++i)
                frame();
            if (q + 1 == kQuestions)
                break;
            test->answer(App::correctButton(*test));
            while (test->isScheduled("hideAnswer"))
                frame();
        }
        while (test->answerOpen())
            frame();
        for (int i = 0; i < 80 + 180; ++i)
            frame();
    }
    state.counters["worstMs"] = worst;
    state.counters["meanMs"] = frameCount ? total / static_cast<double>(frameCount) : 0;
    state.counters["frames"] = static_cast<double>(frameCount);
    state.counters["over16.7ms"] = static_cast<double>(over);
}
BENCHMARK(BM_WholeSectionWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
