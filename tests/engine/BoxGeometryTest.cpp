#include <gtest/gtest.h>

#include "engine/physics/internal/BoxGeometry.h"

namespace {

using eng::geometry::BoxesOverlap;

btTransform At(float x, float y, float z) {
    return btTransform(btMatrix3x3::getIdentity(), btVector3(x, y, z));
}

// The same box described with its axes in another order (its first axis along world y, its second along z,
// its third along x): exact 0/1 entries, so nothing is rounded, but not the identity, so the general test
// runs instead of the unrotated one.
btTransform Swapped(const btTransform& t) {
    return btTransform(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0), t.getOrigin());
}
btVector3 SwappedHalf(const btVector3& h) { return btVector3(h.y(), h.z(), h.x()); }

}  // namespace

TEST(BoxGeometryTest, UnrotatedBoxesTouchOverlapOrStandApart) {
    const btVector3 a(1.0f, 0.5f, 2.0f), b(0.25f, 1.5f, 0.75f);
    struct Case {
        btVector3 offset;  // of b's centre from a's
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},          {{1.25f, 0, 0}, true},       {{-1.25f, 0, 0}, true},
        {{0, 2.0f, 0}, true},       {{0, 0, -2.75f}, true},      {{1.25f, 2.0f, 2.75f}, true},
        {{1.26f, 0, 0}, false},     {{0, -2.01f, 0}, false},     {{0, 0, 2.76f}, false},
        {{1.2f, 1.9f, 2.7f}, true}, {{1.2f, 1.9f, 2.8f}, false}, {{0.3f, -2.1f, 0.2f}, false},
    };
    for (const Case& c : cases) {
        const btTransform A = At(3, -1, 7), B = At(3 + c.offset.x(), -1 + c.offset.y(), 7 + c.offset.z());
        EXPECT_EQ(BoxesOverlap(A, a, B, b), c.overlap)
            << "offset " << c.offset.x() << " " << c.offset.y() << " " << c.offset.z();
        EXPECT_EQ(BoxesOverlap(B, b, A, a), c.overlap);
    }
}

TEST(BoxGeometryTest, UnrotatedAnswerMatchesTheGeneralTest) {
    // A grid of sizes and offsets around the touching distance on every axis, a hundredth either side.
    for (float ax : {0.1f, 1.0f, 6.0f})
        for (float by : {0.2f, 2.5f})
            for (int axis = 0; axis < 3; ++axis)
                for (float side : {-1.0f, 1.0f})
                    for (float slack : {-0.01f, 0.01f}) {
                        const btVector3 a(ax, 0.5f, 1.5f), b(0.75f, by, 3.0f);
                        btVector3 offset(0.3f, -0.2f, 0.1f);
                        offset[axis] = side * (a[axis] + b[axis] + slack);
                        const btTransform A = At(10, 2, -4);
                        const btTransform B(btMatrix3x3::getIdentity(), A.getOrigin() + offset);
                        const bool unrotated = BoxesOverlap(A, a, B, b);
                        EXPECT_EQ(unrotated, slack < 0);
                        EXPECT_EQ(BoxesOverlap(Swapped(A), SwappedHalf(a), Swapped(B), SwappedHalf(b)),
                                  unrotated);
                    }
}

TEST(BoxGeometryTest, RotatedBoxSeparatedOnlyAlongAnEdgeAxis) {
    // Two boxes turned 45 degrees about different axes, edge to edge: every face axis sees them overlap, the
    // cross product of the two edges separates them.
    const btVector3 h(1, 1, 1);
    const btTransform A(btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4), btVector3(0, 0, 0));
    const btTransform near(btQuaternion(btVector3(1, 0, 0), SIMD_PI / 4), btVector3(0, 2.7f, 0));
    const btTransform far(btQuaternion(btVector3(1, 0, 0), SIMD_PI / 4), btVector3(0, 2.9f, 0));
    EXPECT_TRUE(BoxesOverlap(A, h, near, h));
    EXPECT_FALSE(BoxesOverlap(A, h, far, h));
}
