// The launch: the app's start-up and its first frame drawn at 1080x1920 (the launch picture decoded,
// resampled to cover the screen and drawn), in-process as a host runs it, against decoding the launch
// picture's PNG alone with the general decoder and with the PNG fast path.
// The assets are the ones the build assembled.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/NativeEntry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/media/FontCache.h"
#include "platform/media/ImageCache.h"
#include "platform/media/PngDecoder.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"

namespace {

constexpr const char* kLaunchPicture = "images/coverImg-568h@2x.png";

// The launch picture's bytes; empty (and the benchmark marked as skipped) when the build has none.
std::vector<unsigned char> launchPng(benchmark::State& state) {
    files::FileUtils reader;
    reader.setAssetRoot(LUMORA_ASSETS_DIR);
    std::vector<unsigned char> png = reader.readBytes(kLaunchPicture);
    if (png.empty())
        state.SkipWithError("the build has no launch picture");
    return png;
}

void BM_DecodeLaunchPngGeneral(benchmark::State& state) {
    std::vector<unsigned char> png = launchPng(state);
    if (png.empty())
        return;
    for (auto _ : state) {
        int w = 0, h = 0, comp = 0;
        unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &comp, 4);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}
BENCHMARK(BM_DecodeLaunchPngGeneral)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_DecodeLaunchPngFastPath(benchmark::State& state) {
    std::vector<unsigned char> png = launchPng(state);
    if (png.empty())
        return;
    for (auto _ : state) {
        media::Image::Pixels px;
        auto result = media::PngDecoder::decode(png.data(), png.size(), px);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(px.rgba.data());
    }
}
BENCHMARK(BM_DecodeLaunchPngFastPath)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Start-up as a host drives it (view, entry, surface, start-up handler), then frame 1 run and drawn; every
// cache a new process would start without is emptied first.
void BM_StartUpAndFirstFrame(benchmark::State& state) {
    if (launchPng(state).empty())
        return;
    engine::setAppEntry(&lumoraNativeInit);
    host::setLogToStderr(false);
    std::string records =
        (std::filesystem::temp_directory_path() / ("lumora-first-frame-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(records);
    store::Store::shared().open(store::makeJournalBackend(records));
    auto& director = engine::Director::shared();
    std::int64_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        media::ImageCache::shared().clear();
        media::FontCache::shared().clear();
        state.ResumeTiming();

        files::FileUtils::shared().setAssetRoot(LUMORA_ASSETS_DIR);
        engine::startApplication(
            std::make_shared<engine::RenderView>("bench", engine::Size(1080, 1920), false), "bench");
        director.stepFrame();
        auto frames = std::make_unique<render::FrameRenderer>();
        drawn += frames->renderFrame(director) ? 1 : 0;
        benchmark::DoNotOptimize(frames->framebuffer().pixel(540, 960));

        state.PauseTiming();
        frames.reset();
        director.reset();  // the scene and its pictures go before the next start
        state.ResumeTiming();
    }
    state.counters["framesDrawn"] = static_cast<double>(drawn);
    store::Store::shared().close();
    std::error_code ec;
    std::filesystem::remove_all(records, ec);
}
BENCHMARK(BM_StartUpAndFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
