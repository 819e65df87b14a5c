// Quad-to-quad maps through the unit square: square -> `to` after the inverse of square -> `from`.
#include "platform/render/ProjectiveMap.h"

#include <cmath>

namespace render {

namespace {

using Mat = std::array<std::array<double, 3>, 3>;

// The map taking (0,0), (1,0), (1,1), (0,1) to the corners of `q`.
Mat squareTo(const std::array<engine::Vec2, 4>& q) {
    double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y;
    double x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
    // Both are zero for a parallelogram, whose opposite corners have equal sums; g and h then stay
    // 0 and the map is affine.
    double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double g = 0, h = 0;
    if (std::abs(sx) > 1e-9 || std::abs(sy) > 1e-9) {
        double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        // Zero when corners 1, 2 and 3 lie on one line. The all-zero matrix returned then has
        // determinant 0, which makes between give up.
        double den = dx1 * dy2 - dx2 * dy1;
        if (std::abs(den) < 1e-12)
            return Mat{};
        // Cramer's rule for the g and h that send (1,1) to corner 2. Corners (0,0), (2,0), (1,1),
        // (0,1) give sx = -1, sy = 0, den = -1, so g = 0 and h = 1; (1,1) then maps to (2,2) over
        // 2, which is (1,1).
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
    }
    return Mat{
        {{x1 - x0 + g * x1, x3 - x0 + h * x3, x0}, {y1 - y0 + g * y1, y3 - y0 + h * y3, y0}, {g, h, 1}}};
}

double det(const Mat& a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The adjugate: the inverse up to a factor, which a projective map does not mind.
Mat adjugate(const Mat& a) {
    Mat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the rows from j and the columns from i transposes the cofactors, and the
            // cyclic order carries their signs, so no separate sign factor is needed.
            int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
        }
    return r;
}

}  // namespace

std::optional<ProjectiveMap> ProjectiveMap::between(const std::array<engine::Vec2, 4>& from,
                                                    const std::array<engine::Vec2, 4>& to) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(from[i].x) || !std::isfinite(from[i].y) || !std::isfinite(to[i].x) ||
            !std::isfinite(to[i].y))
            return std::nullopt;
    Mat a = squareTo(from), b = squareTo(to);
    double da = det(a);
    // The comparisons are negated so that a NaN determinant is refused too. A collapsed `from`
    // cannot be inverted, and a collapsed `to` has no area to map onto.
    if (!(std::abs(da) > 1e-9) || !(std::abs(det(b)) > 1e-12))
        return std::nullopt;
    Mat inv = adjugate(a);
    ProjectiveMap map;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // With b on the left, a point goes through the inverse first: from `from` to the unit
            // square, then on to `to`.
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += b[i][k] * inv[k][j];
            map.m[i][j] = s;
        }
    // Scaling the whole matrix leaves the map unchanged, as apply divides by W. It gives affine()
    // a settled scale for its fixed limits; when (0,0) maps to infinity, w is near 0 and the
    // matrix stays unscaled.
    double w = map.m[2][2];
    if (std::abs(w) > 1e-12)
        for (auto& row : map.m)
            for (double& v : row)
                v /= w;
    return map;
}

engine::Vec2 ProjectiveMap::apply(double x, double y) const {
    double X = m[0][0] * x + m[0][1] * y + m[0][2];
    double Y = m[1][0] * x + m[1][1] * y + m[1][2];
    double W = m[2][0] * x + m[2][1] * y + m[2][2];
    // Keeps the division away from zero on the line that the map sends to infinity; coordinates
    // there can be huge.
    if (std::abs(W) < 1e-12)
        W = 1e-12;
    return {static_cast<float>(X / W), static_cast<float>(Y / W)};
}

bool ProjectiveMap::affine() const {
    // W is then practically the same at each point, so equal steps in the input give equal steps
    // in the result.
    return std::abs(m[2][0]) < 1e-12 && std::abs(m[2][1]) < 1e-12;
}

}  // namespace render
