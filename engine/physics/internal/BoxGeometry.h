#pragma once
// BoxGeometry: exact tests on oriented boxes (given as a world pose and half extents) used by the
// physics module for trigger zones and queries. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

namespace eng::geometry {

// World AABB of an oriented box.
void BoxAabb(const btTransform& box, const btVector3& half, btVector3& min, btVector3& max);
// Separating-axis test of two oriented boxes; touching counts as overlapping.
bool BoxesOverlap(const btTransform& A, const btVector3& a, const btTransform& B, const btVector3& b);
bool SphereTouchesBox(const btTransform& box, const btVector3& half, const btVector3& center, float radius);
// Distance along the unit ray to where it enters the box, with the entry face's normal; false when the
// ray misses, starts inside, or the box lies behind it.
bool RayEntersBox(const btTransform& box, const btVector3& half, const btVector3& origin,
                  const btVector3& dir, float& tHit, btVector3& normal);
// An upright capsule (centre, half length of its core segment, radius) against an oriented box.
bool CapsuleTouchesBox(const btVector3& center, float halfSegment, float radius, const btTransform& box,
                       const btVector3& half);

}  // namespace eng::geometry
