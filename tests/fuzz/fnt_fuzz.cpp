// Fuzz target: the .fnt bitmap-font reader, then a line of text laid out in the font it gives and drawn into
// a small frame, its pages found among the build's fonts, so that whatever glyph box the reader lets
// through reaches the renderer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/DrawList.h"
#include "platform/files/FileUtils.h"
#include "platform/media/BitmapFont.h"
#include "platform/media/TextLayout.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "tests/fuzz/QuietLog.h"

namespace {

struct Stage {
    render::Renderer renderer;
    render::Framebuffer frame{48, 48};
};

Stage& stage() {
    static Stage s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    files::FileUtils::shared().setAssetRoot(LUMORA_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = media::BitmapFont::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                         "fuzz.fnt", "fonts");
    if (!font)
        return 0;
    const media::TextLayout layout = media::TextLayout::lay(*font, nullptr, "0123456789/:x \u3042", {});
    engine::DrawList list;
    engine::GlyphRun run;
    run.layout = &layout;
    list.add(run);
    Stage& s = stage();
    s.renderer.render(list, render::PixelMapping{1.0f, {0, 0}, 48.0f}, s.frame);
    return 0;
}
