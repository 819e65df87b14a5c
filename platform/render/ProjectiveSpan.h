// The inner loop of a turned quad's draw: one row of pixels sampled bilinearly from a texture through a
// projective map, with the perspective divide done in single precision four pixels at a time.
#pragma once

#include <cstdint>

#include "platform/render/ProjectiveMap.h"
#include "platform/render/Texture.h"

namespace render {

class ProjectiveSpan {
public:
    // Writes into out[0 .. n) the samples of `tex` (reads clamped to `b`) at the source points `map` gives
    // for the centres of pixels x0 .. x0 + n - 1 of row y: each within rounding of
    // tex.sample(map.apply(x + 0.5, y + 0.5), b), and 0 where the point is not a number.
    static void sample(const ProjectiveMap& map, const Texture& tex, const TexelBounds& b, int y, int x0,
                       int n, std::uint32_t* out);
};

}  // namespace render
