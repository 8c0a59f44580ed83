#pragma once
// Bounds: an axis-aligned box in world space (a renderer's bounds), by centre and half extents.
#include <glm/glm.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        glm::vec3 d = glm::abs(o.center - center);
        glm::vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }

    // The world box around a unit cube ([-0.5, 0.5] on each axis) placed by `m`.
    static Bounds OfUnitCube(const glm::mat4& m) {
        glm::mat3 a(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
        return {glm::vec3(m[3]), a * glm::vec3(0.5f)};
    }
};

}  // namespace eng
