// Shows the software renderer's frames on the page's canvas, whose pixel size follows the window at the
// device's pixel ratio.
#pragma once

#include "platform/engine/Director.h"
#include "platform/render/FrameRenderer.h"

namespace web {

class CanvasPresenter {
public:
    // Draws the director's current frame into the framebuffer (skipped when nothing changed).
    void draw(engine::Director& director);
    // Copies the framebuffer to the canvas when it holds a frame not shown yet; true when it did.
    bool present();
    // The canvas has a new pixel size: the next frame is drawn afresh at that size.
    void invalidate() { renderer_.invalidate(); }
    // What the canvas shows where no scene draws (the margins of a screen laid out for another shape).
    void setBackground(engine::Color4B colour) { renderer_.setBackground(colour); }

private:
    render::FrameRenderer renderer_;
    std::uint64_t shown_ = 0;
};

}  // namespace web
