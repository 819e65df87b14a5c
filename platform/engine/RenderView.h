// The surface the app draws into: its name, its frame size in pixels and the pixel format asked for.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Size.h"

namespace engine {

// Bits per channel of the colour, depth and stencil buffers.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class RenderView {
public:
    RenderView(std::string name, Size frame, bool windowed)
        : name_(std::move(name)), frame_(frame), windowed_(windowed) {}
    // A windowed view named `name`, of the host's default frame size.
    static std::shared_ptr<RenderView> createWindowed(std::string name, Size frame = {480, 320});

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size pixels) { frame_ = pixels; }
    // True for a view the app made itself (a host installs its own before start-up).
    bool isWindowed() const { return windowed_; }
    // The pixel format the app asked for.
    const SurfaceAttributes& surfaceAttributes() const { return attributes_; }
    void setSurfaceAttributes(const SurfaceAttributes& a) { attributes_ = a; }

private:
    std::string name_;
    Size frame_{480, 320};
    bool windowed_ = false;
    SurfaceAttributes attributes_;
};

}  // namespace engine
