// A projective 2-D transform (3 x 3 matrix) from a node's space to another: affine for ordinary nodes,
// with a perspective row when a node is turned about the x or y axis.
#pragma once

#include <array>

#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Transform {
public:
    // The identity.
    Transform() = default;
    static Transform translation(float x, float y);
    static Transform scaling(float sx, float sy);
    // Turns by the three angles in degrees: z in the plane (clockwise), then y (the vertical axis), then x,
    // seen through a camera `eyeDistance` points in front of the plane.
    static Transform rotation(float xDeg, float yDeg, float zDeg, float eyeDistance);

    // this after `o`: (a * b).apply(p) == a.apply(b.apply(p)).
    Transform operator*(const Transform& o) const;
    // Maps a point (with the perspective divide).
    Vec2 apply(Vec2 p) const;
    // The inverse; the identity when the matrix cannot be inverted (a node turned edge-on).
    Transform inverse() const;
    // The axis-aligned box around the image of `r`.
    Rect applyToRect(const Rect& r) const;
    // The images of the corners of `r`: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> corners(const Rect& r) const;
    // True when the matrix has an inverse.
    bool invertible() const;

    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // row-major; points are columns (x, y, 1)
};

}  // namespace engine
