// The projective map between two quadrilaterals, used to find for each pixel of a drawn quad the point of
// the source it shows (exact for quads turned in 3-D with perspective, affine for flat ones).
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Vec2.h"

namespace render {

class ProjectiveMap {
public:
    // The map taking from[i] to to[i] for the four corners; nothing when either quad is degenerate.
    static std::optional<ProjectiveMap> between(const std::array<engine::Vec2, 4>& from,
                                                const std::array<engine::Vec2, 4>& to);
    // Maps a point (with the perspective divide).
    engine::Vec2 apply(double x, double y) const;
    // True when the map has no perspective part (every pixel step moves the source point alike).
    bool affine() const;

    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // row-major, points are columns (x, y, 1)
};

}  // namespace render
