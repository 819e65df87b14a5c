// How closely two frames of the same size agree, as the GPU renderer is held to the software one: the share
// of pixels within 8 levels on every channel, and the largest mean difference of a 4x4 block.
#pragma once

#include "platform/render/Framebuffer.h"

namespace render::gl {

struct Agreement {
    double within = 0;      // share of pixels with no channel more than 8 levels apart
    double worstBlock = 0;  // the largest mean difference of the colour channels over a 4x4 block
    // At least 99 % within 8 levels and no block more than 32 apart on average.
    bool holds() const { return within >= 0.99 && worstBlock <= 32; }

    // The agreement of `a` and `b` (which must have the same size).
    static Agreement of(const Framebuffer& a, const Framebuffer& b);
};

}  // namespace render::gl
