// The frame as the director shows it: the running scene (and, while a scene fade runs, the outgoing one
// through black), drawn into a framebuffer of the frame's pixel size. A scene laid out for a frame of another
// shape (the window was resized under it) is drawn whole, as large as fits and centred, on the background
// colour. A frame whose draw list and mapping are unchanged since the last drawn one is not drawn again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/DrawList.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMapping.h"
#include "platform/render/Renderer.h"

namespace render {

class FrameRenderer {
public:
    // Flattens what `director` shows now into `list`: the scene and the keyboard's focus ring over it, or
    // while a fade runs the scene and the fade's black veil (the outgoing scene darkening in the first
    // half, the incoming one brightening in the second).
    static void collect(engine::Director& director, engine::DrawList& list);
    // The mapping of the scene the frame shows now (laid out for its own frame, drawn whole in this one) for
    // a frame `frameHeight` pixels high.
    static PixelMapping mappingOf(engine::Director& director, float frameHeight);
    // While the first half of a scene fade shows the outgoing scene, flattens the incoming one into `list`
    // (to be prepared ahead), sets `mapping` to its mapping for a frame `frameHeight` pixels high and
    // returns true; false at every other time.
    static bool collectIncoming(engine::Director& director, engine::DrawList& list, float frameHeight,
                                PixelMapping& mapping);

    // Draws the current frame into framebuffer(); false when it was skipped because nothing changed. While
    // the first half of a scene fade shows the outgoing scene, the textures of the incoming one are made
    // ahead a share at a time, so that its first frame finds them ready.
    bool renderFrame(engine::Director& director);
    // Pixels of resampling and glyph work done ahead per frame of a fade.
    static constexpr long long kPrepareBudget = 1 << 19;
    // The last frame drawn.
    const Framebuffer& framebuffer() const { return framebuffer_; }
    // Draws the current frame and writes it as a PNG of the frame's size; false (logged) on failure.
    bool writePng(engine::Director& director, const std::string& path);
    // The next renderFrame draws even when nothing changed.
    void invalidate() { valid_ = false; }
    // What the frame shows where no scene draws (black by default): the margins beside a scene laid out
    // for a frame of another shape.
    void setBackground(engine::Color4B colour) {
        background_ = colour;
        valid_ = false;
    }
    // Frames actually drawn (skipped ones do not count).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    Renderer& renderer() { return renderer_; }

private:
    Renderer renderer_;
    Framebuffer framebuffer_;
    engine::DrawList list_;
    engine::DrawList incoming_;  // the incoming scene's draw list, while it is being prepared
    std::uint64_t lastHash_ = 0;
    PixelMapping lastMapping_;
    engine::Color4B background_{0, 0, 0, 255};
    bool valid_ = false;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace render
