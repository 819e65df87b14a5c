// Matrix arithmetic for node transforms.
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Transform Transform::translation(float x, float y) {
    Transform t;
    t.m[0][2] = x;
    t.m[1][2] = y;
    return t;
}

Transform Transform::scaling(float sx, float sy) {
    Transform t;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    return t;
}

// Multiplies the three axis rotations in double, keeps the part that acts on points of the flat
// plane, and puts their depth into the bottom row. For zDeg = 90 alone, (1,0) maps to (0,-1), a
// clockwise turn with y up.
Transform Transform::rotation(float xDeg, float yDeg, float zDeg, float eyeDistance) {
    constexpr double kRad = std::numbers::pi / 180.0;
    // Clockwise in the plane is a negative mathematical angle.
    double cz = std::cos(-zDeg * kRad), sz = std::sin(-zDeg * kRad);
    double cy = std::cos(yDeg * kRad), sy = std::sin(yDeg * kRad);
    double cx = std::cos(xDeg * kRad), sx = std::sin(xDeg * kRad);
    // R = Rx * Ry * Rz, applied to (u, v, 0); only the first two columns matter.
    double rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    double rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    double ryz[3][3] = {}, r[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                ryz[i][j] += ry[i][k] * rz[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += rx[i][k] * ryz[k][j];
    // The third column of r is dropped because the input depth is 0.
    Transform t;
    t.m[0][0] = static_cast<float>(r[0][0]);
    t.m[0][1] = static_cast<float>(r[0][1]);
    t.m[1][0] = static_cast<float>(r[1][0]);
    t.m[1][1] = static_cast<float>(r[1][1]);
    // Depth z = r[2][0] u + r[2][1] v toward the camera; the projection divides by 1 - z / eye.
    if (eyeDistance > 0) {
        // Example: yDeg = 30 with eye 400 gives r[2][0] = -0.5 and an entry of 0.00125. The point
        // (100,0) then has w = 1.125 and lands at x = 86.6 / 1.125, about 77: the receding side
        // shrinks. A zero or negative eyeDistance leaves the row at 0, 0, 1, without perspective.
        t.m[2][0] = static_cast<float>(-r[2][0] / eyeDistance);
        t.m[2][1] = static_cast<float>(-r[2][1] / eyeDistance);
    }
    return t;
}

Transform Transform::operator*(const Transform& o) const {
    Transform t;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Summed in double and rounded to float once per entry, which limits the error that
            // builds up along a chain of nodes.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += static_cast<double>(m[i][k]) * o.m[k][j];
            t.m[i][j] = static_cast<float>(sum);
        }
    }
    return t;
}

Vec2 Transform::apply(Vec2 p) const {
    double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2];
    double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2];
    // For affine matrices the bottom row is 0, 0, 1, so w is 1 and the divide changes nothing.
    double w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
    // Points level with the camera have w near 0. Substituting a tiny positive value, whatever the
    // sign was, avoids dividing by zero and gives very large coordinates instead.
    if (std::abs(w) < 1e-9)
        w = 1e-9;
    return {static_cast<float>(x / w), static_cast<float>(y / w)};
}

// Expansion along the first row. The products are taken in double because they may nearly cancel.
static double determinant(const float (&a)[3][3]) {
    return static_cast<double>(a[0][0]) *
               (static_cast<double>(a[1][1]) * a[2][2] - static_cast<double>(a[1][2]) * a[2][1]) -
           static_cast<double>(a[0][1]) *
               (static_cast<double>(a[1][0]) * a[2][2] - static_cast<double>(a[1][2]) * a[2][0]) +
           static_cast<double>(a[0][2]) *
               (static_cast<double>(a[1][0]) * a[2][1] - static_cast<double>(a[1][1]) * a[2][0]);
}

// Uses the same threshold as inverse(), so the two must change together. The limit is absolute:
// scaling both axes by 1e-7 gives 1e-14, which counts as not invertible.
bool Transform::invertible() const {
    return std::abs(determinant(m)) > 1e-12;
}

Transform Transform::inverse() const {
    double det = determinant(m);
    if (std::abs(det) <= 1e-12)
        return Transform();
    // The 2 x 2 determinant of rows r0, r1 and columns c0, c1.
    auto cof = [this](int r0, int r1, int c0, int c1) {
        return static_cast<double>(m[r0][c0]) * m[r1][c1] - static_cast<double>(m[r0][c1]) * m[r1][c0];
    };
    // The adjugate: cofactors with their signs, already transposed. Dividing it by the determinant
    // gives the inverse.
    double inv[3][3] = {{cof(1, 2, 1, 2), -cof(0, 2, 1, 2), cof(0, 1, 1, 2)},
                        {-cof(1, 2, 0, 2), cof(0, 2, 0, 2), -cof(0, 1, 0, 2)},
                        {cof(1, 2, 0, 1), -cof(0, 2, 0, 1), cof(0, 1, 0, 1)}};
    Transform t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.m[i][j] = static_cast<float>(inv[i][j] / det);
    return t;
}

std::array<Vec2, 4> Transform::corners(const Rect& r) const {
    return {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
            apply({r.minX(), r.maxY()})};
}

// A turn can make any corner the extreme one, so all four are compared. Turning Rect(0, 0, 10, 20)
// by 90 degrees clockwise gives Rect(0, -10, 20, 10).
Rect Transform::applyToRect(const Rect& r) const {
    auto c = corners(r);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
