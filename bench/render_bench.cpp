// Full frames of a synthetic scene (an opaque full-screen background, 150 half-transparent 20 x 20-point
// sprites, 60 labels of ten Japanese characters at 12 points) at 1080x1920 and 540x960, and a page turn (a
// card as wide as the screen turned about its left edge over the background) at the three judged frame sizes,
// each against a memcpy of the same framebuffer; and the cost of noticing that a frame is unchanged.
// The packaged font is read from the build's assets beside this program (../assets).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "bench/FrameBaseline.h"
#include "platform/engine/Node.h"
#include "platform/files/FileUtils.h"
#include "platform/media/Font.h"
#include "platform/media/Image.h"
#include "platform/media/TextLayout.h"
#include "platform/render/DrawListHash.h"
#include "platform/render/Renderer.h"

namespace {

std::shared_ptr<const media::Font> packagedFont() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    files::FileUtils reader;
    reader.setAssetRoot((exe.parent_path().parent_path() / "assets").string());
    auto bytes = reader.readBytes("fonts/system.otf");
    return bytes.empty() ? nullptr : media::Font::fromBytes("system.otf", std::move(bytes));
}

std::shared_ptr<media::Image> image(int w, int h, bool round) {
    media::Image::Pixels px;
    px.width = w;
    px.height = h;
    px.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = 160;
            p[3] = round ? (dx * dx + dy * dy < 0.25f ? 255 : 0) : 255;
        }
    return media::Image::fromPixels(round ? "dot" : "background", std::move(px));
}

// A card picture at twice the nominal density with transparent round corners, like the study cards.
std::shared_ptr<media::Image> card(int w, int h) {
    media::Image::Pixels px;
    px.width = w;
    px.height = h;
    px.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const int radius = 40;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            p[0] = static_cast<std::uint8_t>(250 - (x * 40 / w));
            p[1] = static_cast<std::uint8_t>(240 - (y * 60 / h));
            p[2] = static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 200 : 230);
            p[3] = dx * dx + dy * dy <= radius * radius ? 255 : 0;
        }
    return media::Image::fromPixels("card", std::move(px));
}

// The scene, in the coordinates of a portrait phone (visible area 180 x 320 points from x = 150).
struct SyntheticScene {
    std::shared_ptr<media::Image> background = image(360, 640, false);
    std::shared_ptr<media::Image> sprite = image(40, 40, true);
    std::shared_ptr<const media::Font> font = packagedFont();
    std::vector<media::TextLayout> labels;
    engine::DrawList list;

    SyntheticScene() {
        auto quad = [](float x, float y, float w, float h) {
            return std::array<engine::Vec2, 4>{engine::Vec2(x, y), engine::Vec2(x + w, y),
                                               engine::Vec2(x + w, y + h), engine::Vec2(x, y + h)};
        };
        list.add(engine::ImageQuad{
            background.get(), engine::Rect(0, 0, 360, 640), quad(150, 0, 180, 320), 255, {}});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(150, 310), py(0, 300);
        for (int i = 0; i < 150; ++i)
            list.add(engine::ImageQuad{
                sprite.get(), engine::Rect(0, 0, 40, 40), quad(px(rng), py(rng), 20, 20), 128, {}});
        if (!font)
            return;
        media::TextStyle style;
        style.fontSize = 12;
        const char* text =
            "\xE6\xB0\xB4\xE6\xBA\xB6\xE6\xB6\xB2\xE3\x81\xAE\xE6\xBF\x83\xE5\xBA\xA6\xE3\x82\x92"
            "\xE6\xB1\x82\xE3\x82\x81\xE3\x82\x88";  // 水溶液の濃度を求めよ
        labels.reserve(60);
        for (int i = 0; i < 60; ++i) {
            labels.push_back(media::TextLayout::lay(*font, nullptr, text, style));
            list.add(
                engine::GlyphRun{&labels.back(),
                                 engine::Transform::translation(150 + (i % 2) * 50.0f, 5 + (i / 2) * 10.5f),
                                 {255, 255, 255},
                                 255});
        }
    }
};

SyntheticScene& scene() {
    static SyntheticScene s;
    return s;
}

render::PixelMapping mappingFor(int w, int h) {
    engine::Metrics m;
    m.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    return render::PixelMapping::of(m);
}

void BM_RenderFrame(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!scene().font)
        state.SkipWithError("the packaged font is missing (build the assets first)");
    render::Framebuffer fb(w, h);
    render::Renderer renderer;
    auto mapping = mappingFor(w, h);
    renderer.render(scene().list, mapping, fb);  // the first frame fills the caches
    for (auto _ : state) {
        renderer.render(scene().list, mapping, fb);
        benchmark::DoNotOptimize(fb.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}

// One layer of the same scene alone at 1080x1920: 0 the background, 1 the sprites, 2 the labels.
void BM_RenderLayer(benchmark::State& state) {
    const auto& items = scene().list.items();
    std::size_t from[] = {0, 1, 151}, to[] = {1, 151, items.size()};
    engine::DrawList layer;
    for (std::size_t i = from[state.range(0)]; i < to[state.range(0)] && i < items.size(); ++i)
        layer.add(items[i]);
    render::Framebuffer fb(1080, 1920);
    render::Renderer renderer;
    auto mapping = mappingFor(1080, 1920);
    renderer.render(layer, mapping, fb);
    for (auto _ : state) {
        renderer.render(layer, mapping, fb);
        benchmark::DoNotOptimize(fb.pixels().data());
        benchmark::ClobberMemory();
    }
}

// One frame of a page turn at `w` x `h`: the background, then the card (scaled to the
// visible width, anchored at its left edge) turned `degrees` about the vertical axis through that edge.
void BM_PageTurnFrame(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto degrees = static_cast<float>(state.range(2));
    static const std::shared_ptr<media::Image> background = image(1280, 2272, false);
    static const std::shared_ptr<media::Image> page = card(1312, 1080);
    engine::Metrics m;
    m.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    engine::Vec2 o = m.visibleOrigin();
    engine::Size v = m.visibleSize();
    float sf = v.width / page->width();
    engine::DrawList list;
    engine::Rect bgTexels(0, 0, static_cast<float>(background->pixelWidth()),
                          static_cast<float>(background->pixelHeight()));
    engine::Rect bg(0, 0, background->width(), background->height());
    float bs = std::max(v.width / bg.size.width, v.height / bg.size.height);
    engine::Transform place = engine::Transform::translation(o.x + v.width / 2, o.y + v.height / 2) *
                              engine::Transform::scaling(bs, bs) *
                              engine::Transform::translation(-bg.size.width / 2, -bg.size.height / 2);
    list.add(engine::ImageQuad{background.get(), bgTexels, place.corners(bg), 255, {}});
    engine::Rect cardTexels(0, 0, static_cast<float>(page->pixelWidth()),
                            static_cast<float>(page->pixelHeight()));
    engine::Rect cardBox(0, 0, page->width(), page->height());
    engine::Transform turn = engine::Transform::translation(o.x, o.y + v.height / 2 + 30) *
                             engine::Transform::rotation(0, degrees, 0, engine::Node::kEyeDistance) *
                             engine::Transform::scaling(sf, sf) *
                             engine::Transform::translation(0, -page->height() / 2);
    list.add(engine::ImageQuad{page.get(), cardTexels, turn.corners(cardBox), 255, {}});
    render::Framebuffer fb(w, h);
    render::Renderer renderer;
    auto mapping = mappingFor(w, h);
    renderer.render(list, mapping, fb);
    renderer.render(list, mapping, fb);  // the background's resampled copy is made in the second frame
    for (auto _ : state) {
        renderer.render(list, mapping, fb);
        benchmark::DoNotOptimize(fb.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}

void BM_MemcpyFrame(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    copyFrameBaseline(state, w, h);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}

// What an unchanged frame costs the renderer: the digest of its draw list.
void BM_UnchangedFrameCheck(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(render::DrawListHash::of(scene().list));
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLayer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnFrame)
    ->ArgsProduct({{1080}, {1920}, {20, 60}})
    ->ArgsProduct({{1170}, {2532}, {20, 60}})
    ->ArgsProduct({{1536}, {2048}, {20, 60}})
    ->ArgNames({"w", "h", "degrees"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Args({1170, 2532})
    ->Args({1536, 2048})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedFrameCheck)->Unit(benchmark::kMicrosecond);
