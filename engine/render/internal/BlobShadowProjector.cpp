#include "engine/render/internal/BlobShadowProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace eng {

namespace {

struct Plane {
    glm::vec3 n;
    float d;  // inside when dot(n, p) <= d
};

// The solid of each kind as an intersection of half-spaces in local space. Round kinds use their box;
// a blob shadow on a barrel top is close enough.
int SolidOf(MeshKind kind, Plane* out) {
    const float h = 0.5f;
    int n = 0;
    out[n++] = {{1, 0, 0}, h};
    out[n++] = {{-1, 0, 0}, h};
    out[n++] = {{0, 0, 1}, h};
    out[n++] = {{0, 0, -1}, h};
    switch (kind) {
        case MeshKind::Plane:
            out[n++] = {{0, 1, 0}, 0};
            out[n++] = {{0, -1, 0}, 1e-3f};
            break;
        case MeshKind::Wedge:
            out[n++] = {{0, -1, 0}, h};
            out[n++] = {glm::normalize(glm::vec3(0, 1, -1)), 0};  // below the slope y = z
            break;
        default:
            out[n++] = {{0, 1, 0}, h};
            out[n++] = {{0, -1, 0}, h};
            break;
    }
    return n;
}

// Cyrus-Beck: where the ray enters the convex solid (t >= 0), and through which plane.
bool EnterSolid(const glm::vec3& o, const glm::vec3& d, const Plane* planes, int count, float& tEnter,
                glm::vec3& normal) {
    float t0 = 0, t1 = 1e30f;
    glm::vec3 n0{0, 1, 0};
    bool entered = false;
    for (int i = 0; i < count; ++i) {
        float denom = glm::dot(planes[i].n, d);
        float dist = planes[i].d - glm::dot(planes[i].n, o);  // >= 0 inside
        if (std::abs(denom) < 1e-9f) {
            if (dist < 0) return false;
            continue;
        }
        float t = dist / denom;
        if (denom < 0) {  // entering through this plane
            if (t > t0 || !entered) {
                if (t > t0) t0 = t;
                n0 = planes[i].n;
                entered = true;
            }
        } else if (t < t1) {
            t1 = t;
        }
        if (t0 > t1) return false;
    }
    // A ray that starts inside the solid did not come down onto it.
    if (!entered || t0 <= 0) return false;
    tEnter = t0;
    normal = n0;
    return true;
}

}  // namespace

bool BlobShadowProjector::CastDown(const glm::vec3& origin, const std::vector<Receiver>& receivers,
                                   const Transform* own, Hit& hit) const {
    bool found = false;
    hit.distance = maxDistance;
    Plane planes[6];
    for (const Receiver& r : receivers) {
        glm::vec3 lo = r.bounds.min(), hi = r.bounds.max();
        if (origin.x < lo.x || origin.x > hi.x || origin.z < lo.z || origin.z > hi.z) continue;
        if (lo.y > origin.y || origin.y - hi.y > hit.distance) continue;
        if (own && r.transform && (r.transform == own || r.transform->IsChildOf(*own))) continue;
        if (std::abs(glm::determinant(glm::mat3(r.world))) < 1e-12f) continue;  // flattened to nothing
        glm::mat4 inv = glm::inverse(r.world);
        glm::vec3 lo3 = glm::vec3(inv * glm::vec4(origin, 1.0f));
        glm::vec3 ld = glm::mat3(inv) * glm::vec3(0, -1, 0);  // unnormalised: t stays in world units
        float t;
        glm::vec3 ln;
        int n = SolidOf(r.kind, planes);
        if (!EnterSolid(lo3, ld, planes, n, t, ln) || t >= hit.distance) continue;
        glm::vec3 wn = glm::normalize(glm::transpose(glm::mat3(inv)) * ln);
        if (wn.y <= 0.05f) continue;  // a wall or an overhang face, not something to lie on
        hit = {origin + glm::vec3(0, -t, 0), wn, t};
        found = true;
    }
    return found;
}

int BlobShadowProjector::Project(const std::vector<Caster>& casters, const std::vector<Receiver>& receivers,
                                 std::vector<InstanceData>& out) const {
    int added = 0;
    for (const Caster& c : casters)
        if (Place(c, receivers, out)) ++added;
    return added;
}

bool BlobShadowProjector::Place(const Caster& c, const std::vector<Receiver>& receivers,
                                std::vector<InstanceData>& out) const {
    Hit hit;
    glm::vec3 origin = c.bounds.center;
    if (!CastDown(origin, receivers, c.own, hit)) return false;
    float height = std::max(0.0f, hit.distance - c.bounds.extents.y);
    float fade = 1.0f - height / fadeHeight;
    if (fade <= 0) return false;
    float radius = c.radius > 0 ? c.radius : 0.6f * std::max(c.bounds.extents.x, c.bounds.extents.z) * 2.0f;
    radius *= 1.0f + 0.35f * (1.0f - fade);
    // A basis lying on the surface: y along the normal.
    glm::vec3 up = hit.normal;
    glm::vec3 side = std::abs(up.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    glm::vec3 x = glm::normalize(glm::cross(up, side));
    glm::vec3 z = glm::cross(x, up);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x * radius, 0);
    m[1] = glm::vec4(up, 0);
    m[2] = glm::vec4(z * radius, 0);
    m[3] = glm::vec4(hit.point + up * lift, 1);
    out.push_back(InstanceData::From(m, glm::vec4(0, 0, 0, strength * fade)));
    return true;
}

}  // namespace eng
