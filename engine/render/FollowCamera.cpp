#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Looking straight up or down has no defined roll; keep a fallback up vector.
glm::quat LookAlong(glm::vec3 dir) {
    if (glm::dot(dir, dir) < 1e-8f) dir = glm::vec3(0, 0, 1);
    dir = glm::normalize(dir);
    glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(dir, up);
}

// Room kept between the camera and an occluder, more than a camera's near plane.
constexpr float kClearance = 0.8f;
constexpr float kRiseStep = 0.5f;

}  // namespace

glm::quat FollowCamera::Yaw() const {
    if (!followYaw) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = target.get()->transform().forward();
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

glm::vec3 FollowCamera::LookPoint() const {
    return target.get()->transform().position() + Yaw() * lookOffset;
}

glm::vec3 FollowCamera::ClearView(const glm::vec3& position) const {
    const RenderRegistry* registry = RenderRegistry::Find(engine());
    GameObject* t = target.get();
    if (!registry || !t || occluderLayers == 0) return position;
    const glm::vec3 focus = t->transform().position() + glm::vec3(0.0f, focusHeight, 0.0f);
    auto blocked = [&](const glm::vec3& at, float* hit = nullptr) {
        glm::vec3 d = at - focus;
        const float length = glm::length(d);
        if (length < 1e-4f) return false;
        d /= length;
        const float h = registry->Raycast(focus, d, length + kClearance, occluderLayers, &t->transform());
        if (hit) *hit = h;
        return h >= 0;
    };
    float hit = -1;
    if (!blocked(position, &hit)) return position;
    // Every ray of the climb stays inside the box around the focus and the rays' far ends; the shapes that
    // meet that box (grown a little, so rounding cannot leave one out) are the only ones a ray can hit.
    glm::vec3 lo = focus, hi = focus;
    for (float rise = kRiseStep; rise <= maxRise; rise += kRiseStep) {
        const glm::vec3 d = position + glm::vec3(0.0f, rise, 0.0f) - focus;
        const float length = glm::length(d);
        if (length < 1e-4f) continue;
        const glm::vec3 end = focus + d / length * (length + kClearance);
        lo = glm::min(lo, end);
        hi = glm::max(hi, end);
    }
    const glm::vec3 margin(1e-3f + 1e-5f * glm::length(hi - lo));
    const Bounds region{(lo + hi) * 0.5f, (hi - lo) * 0.5f + margin};
    const std::vector<const MeshRenderer*> near = registry->ShapesMeeting(region, occluderLayers);
    for (float rise = kRiseStep; rise <= maxRise; rise += kRiseStep) {
        const glm::vec3 above = position + glm::vec3(0.0f, rise, 0.0f);
        glm::vec3 d = above - focus;
        const float length = glm::length(d);
        if (length < 1e-4f) return above;
        d /= length;
        if (RenderRegistry::Raycast(near, focus, d, length + kClearance, &t->transform()) < 0) return above;
    }
    // Nothing clear above: stand in front of the occluder, on the line to the target.
    const glm::vec3 d = glm::normalize(position - focus);
    return focus + d * std::max(0.0f, hit - kClearance);
}

glm::quat FollowCamera::AimAtFocus(const glm::vec3& position) const {
    // The pitch between the look point and the focus as the offsets place them, kept wherever the camera
    // stands: the focus stays at the same height on the screen.
    auto pitch = [](const glm::vec3& d) { return std::atan2(-d.y, std::hypot(d.x, d.z)); };
    const glm::vec3 focusOffset(0.0f, focusHeight, 0.0f);
    const float apart = pitch(focusOffset - offset) - pitch(lookOffset - offset);
    const glm::vec3 toFocus = target.get()->transform().position() + focusOffset - position;
    const float down = pitch(toFocus) - apart;
    const float yaw = std::atan2(toFocus.x, toFocus.z);
    return LookAlong({std::sin(yaw) * std::cos(down), -std::sin(down), std::cos(yaw) * std::cos(down)});
}

bool FollowCamera::Wanted(glm::vec3& position, glm::quat& rotation) const {
    if (!target.get()) return false;
    position = target.get()->transform().position() + Yaw() * offset;
    rotation = LookAlong(LookPoint() - position);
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
    glm::vec3 position = glm::mix(t.position(), p, blend(positionSmoothing));
    if (maxVerticalLag > 0) position.y = std::clamp(position.y, p.y - maxVerticalLag, p.y + maxVerticalLag);
    position = ClearView(position);
    t.setPosition(position);
    if (aimEveryFrame)
        t.setRotation(AimAtFocus(position));
    else
        t.setRotation(glm::slerp(t.rotation(), q, blend(rotationSmoothing)));
}

}  // namespace eng
