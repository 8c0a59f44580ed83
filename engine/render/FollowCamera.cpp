#include "engine/render/FollowCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

bool FollowCamera::Wanted(glm::vec3& position, glm::quat& rotation) const {
    GameObject* t = target.get();
    if (!t) return false;
    const Transform& tt = t->transform();
    glm::vec3 base = tt.position();
    glm::vec3 off = offset, look = lookOffset;
    if (followYaw) {
        glm::vec3 f = tt.forward();
        float yaw = std::atan2(f.x, f.z);
        glm::quat q = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        off = q * off;
        look = q * look;
    }
    position = base + off;
    glm::vec3 dir = base + look - position;
    if (glm::dot(dir, dir) < 1e-8f) dir = glm::vec3(0, 0, 1);
    dir = glm::normalize(dir);
    // Looking straight up or down has no defined roll; keep a fallback up vector.
    glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    rotation = glm::quatLookAtLH(dir, up);
    return true;
}

void FollowCamera::Snap() {
    glm::vec3 p;
    glm::quat q;
    if (!Wanted(p, q)) return;
    transform().setPosition(p);
    transform().setRotation(q);
}

void FollowCamera::OnEnable() { Snap(); }

void FollowCamera::Start() {
    if (!engine().app().animatesLooks()) setEnabled(false);  // where the camera looks matters to no one
}

void FollowCamera::LateUpdate() {
    glm::vec3 p;
    glm::quat q;
    if (!Wanted(p, q)) return;
    float dt = engine().time().deltaTime();
    auto blend = [dt](float rate) { return rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt); };
    Transform& t = transform();
    t.setPosition(glm::mix(t.position(), p, blend(positionSmoothing)));
    t.setRotation(glm::slerp(t.rotation(), q, blend(rotationSmoothing)));
}

}  // namespace eng
