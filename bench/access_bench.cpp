// The screen-reader mirror on the biology chapter menu (the screen with the most nodes) at 1080x1920: an
// update that finds nothing changed (the fingerprint alone; also with a focus ring to check), and one that
// rebuilds and encodes the tree, against the renderer's own check of an unchanged frame (the scene flattened
// and hashed) in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/NativeEntry.h"
#include "bench/BenchApp.h"
#include "content/Keys.h"
#include "content/SaveData.h"
#include "hosts/common/AccessMirror.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"
#include "screens/menu/MenuScene.h"

namespace {

// The app started at 1080x1920 on fresh records and showing biology's chapter menu, its advice closed;
// the records folder goes when the benchmark ends.
class MenuShown {
public:
    MenuShown() {
        app_.start();
        SaveData::saveInt(keys::kSelectSubject, 1);
        SaveData::saveInt(keys::hideAdvice(1), 1);
        SaveData::saveBool(keys::kBgmOff, true);
        auto& director = engine::Director::shared();
        director.replaceScene(MenuScene::createScene(), false);
        for (int i = 0; i < 5; ++i)
            director.stepFrame();
    }
    MenuShown(const MenuShown&) = delete;
    MenuShown& operator=(const MenuShown&) = delete;
    bool ok() const {
        return dynamic_cast<MenuScene*>(engine::Director::shared().runningScene()->children().front().get());
    }

private:
    BenchApp app_{"access", false};
};

// One mirror update a step on the menu: with the tree rebuilt and encoded (`changed`) or with nothing new;
// with `focused`, a keyboard user's focus ring on the first button.
void mirrorUpdates(benchmark::State& state, bool changed, bool focused = false) {
    MenuShown app;
    if (!app.ok()) {
        state.SkipWithError("the menu scene cannot be built");
        return;
    }
    if (focused) {
        engine::Director::shared().queueKey({engine::Key::Tab, false});
        engine::Director::shared().stepFrame();
        if (engine::Director::shared().focusRing() == nullptr) {
            state.SkipWithError("no button took the focus");
            return;
        }
    }
    std::size_t bytes = 0;
    hosts::AccessMirror mirror([&bytes](const std::string& json) { bytes = json.size(); });
    mirror.update(engine::Director::shared());
    for (auto _ : state) {
        if (changed)
            mirror.invalidate();
        benchmark::DoNotOptimize(mirror.update(engine::Director::shared()));
    }
    state.counters["treeBytes"] = static_cast<double>(bytes);
}

void BM_MirrorUnchanged(benchmark::State& state) {
    mirrorUpdates(state, false);
}

void BM_MirrorChanged(benchmark::State& state) {
    mirrorUpdates(state, true);
}

void BM_MirrorUnchangedWithFocus(benchmark::State& state) {
    mirrorUpdates(state, false, true);
}

void BM_RendererUnchangedFrame(benchmark::State& state) {
    MenuShown app;
    if (!app.ok()) {
        state.SkipWithError("the menu scene cannot be built");
        return;
    }
    render::FrameRenderer frames;
    frames.renderFrame(engine::Director::shared());
    for (auto _ : state)
        benchmark::DoNotOptimize(frames.renderFrame(engine::Director::shared()));
}

}  // namespace

BENCHMARK(BM_MirrorUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorUnchangedWithFocus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererUnchangedFrame)->Unit(benchmark::kMicrosecond);
