#include "engine/physics/internal/BoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::geometry {

namespace {

float PointBoxDistance2(const btVector3& p, const btVector3& half) {
    float d2 = 0;
    for (int k = 0; k < 3; ++k) {
        float e = std::abs(p[k]) - half[k];
        if (e > 0) d2 += e * e;
    }
    return d2;
}

}  // namespace

bool SphereTouchesBox(const btTransform& box, const btVector3& half, const btVector3& center, float radius) {
    btVector3 l = box.invXform(center);
    btVector3 q(std::clamp(l.x(), -half.x(), half.x()), std::clamp(l.y(), -half.y(), half.y()),
                std::clamp(l.z(), -half.z(), half.z()));
    return (l - q).length2() <= radius * radius;
}

bool RayEntersBox(const btTransform& box, const btVector3& half, const btVector3& origin,
                  const btVector3& dir, float& tHit, btVector3& normal) {
    btVector3 o = box.invXform(origin);
    btVector3 d = box.getBasis().transpose() * dir;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
            if (o[k] < -half[k] || o[k] > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - o[k]) / d[k];
        float t2 = (half[k] - o[k]) / d[k];
        float enterSign = -1.0f;  // entering through the -k face when travelling along +k
        if (t1 > t2) {
            std::swap(t1, t2);
            enterSign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = k;
            sign = enterSign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = box.getBasis() * n;
    tHit = tmin;
    return true;
}

void BoxAabb(const btTransform& box, const btVector3& half, btVector3& min, btVector3& max) {
    const btMatrix3x3& r = box.getBasis();
    btVector3 extent(r[0].absolute().dot(half), r[1].absolute().dot(half), r[2].absolute().dot(half));
    min = box.getOrigin() - extent;
    max = box.getOrigin() + extent;
}

namespace {

constexpr float kEps = 1e-6f;  // keeps near-parallel edge axes from being trusted

bool Unrotated(const btMatrix3x3& m) {
    return m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 &&
           m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
}

// The general test below for two unrotated boxes, written out: its rotation is exactly the identity and its
// offset exactly the difference of the centres, so each axis compares the same sums of the same products
// (the products with 0 dropped, which are exact), and the three edge axes A_i x B_i, which are zero, never
// separate. Most zones and racers stand square to the track, so this is the test that runs.
bool UnrotatedBoxesOverlap(const btVector3& t, const btVector3& a, const btVector3& b) {
    const float one = 1.0f + kEps;
    auto ar = [one](int i, int j) { return i == j ? one : kEps; };
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b[0] * ar(i, 0) + b[1] * ar(i, 1) + b[2] * ar(i, 2)) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[j]) > a[0] * ar(0, j) + a[1] * ar(1, j) + a[2] * ar(2, j) + b[j]) return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        // j = i1: the axis's offset is t[i2]; j = i2: it is t[i1].
        if (std::abs(t[i2]) > a[i1] * kEps + a[i2] * one + (b[i2] * one + b[i] * kEps)) return false;
        if (std::abs(t[i1]) > a[i1] * one + a[i2] * kEps + (b[i] * kEps + b[i1] * one)) return false;
    }
    return true;
}

}  // namespace

bool BoxesOverlap(const btTransform& A, const btVector3& a, const btTransform& B, const btVector3& b) {
    if (Unrotated(A.getBasis()) && Unrotated(B.getBasis())) {
        const btVector3 t = B.getOrigin() - A.getOrigin();
        // Only finite offsets: a product with 0 is not 0 for an infinite one.
        if (std::isfinite(t.x()) && std::isfinite(t.y()) && std::isfinite(t.z()))
            return UnrotatedBoxesOverlap(t, a, b);
    }
    btMatrix3x3 R = A.getBasis().transposeTimes(B.getBasis());  // B's axes in A's frame
    btVector3 t = A.getBasis().transpose() * (B.getOrigin() - A.getOrigin());
    float AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) AR[i][j] = std::abs(R[i][j]) + kEps;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b[0] * AR[i][0] + b[1] * AR[i][1] + b[2] * AR[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            a[0] * AR[0][j] + a[1] * AR[1][j] + a[2] * AR[2][j] + b[j])
            return false;
    // The nine edge-edge axes A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AR[i2][j] + a[i2] * AR[i1][j];
            float rb = b[j1] * AR[i][j2] + b[j2] * AR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// The distance from the segment to the box is convex along the segment, so a ternary search finds it.
bool CapsuleTouchesBox(const btVector3& center, float halfSegment, float radius, const btTransform& box,
                       const btVector3& half) {
    btVector3 p0 = box.invXform(center - btVector3(0, halfSegment, 0));
    btVector3 p1 = box.invXform(center + btVector3(0, halfSegment, 0));
    float lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointBoxDistance2(p0.lerp(p1, m1), half) <= PointBoxDistance2(p0.lerp(p1, m2), half))
            hi = m2;
        else
            lo = m1;
    }
    return PointBoxDistance2(p0.lerp(p1, 0.5f * (lo + hi)), half) <= radius * radius;
}

}  // namespace eng::geometry
