/*
 * Combines three things each late update: the animator's sampled pose, a pop-in scale timed from
 * the last enable, and a sink for wading. Apply overwrites the pose child's whole local transform,
 * so the sink is subtracted after it. The puff has one progress value, taken from the pop-in or,
 * with priority, from the transform state.
 */
#include "game/content/art/ModelPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/content/track/SceneryGround.h"

namespace sb {

namespace {
constexpr float kPi = 3.14159265f;
const char* const kTransformState = "Transform";
}  // namespace

void ModelPose::Apply(eng::Transform& t, const eng::ClipPose::Sample& s, float lift, float bobScale,
                      float tiltScale, float pop) {
    t.setLocalPosition({0.0f, (s.offsetY + lift) * bobScale, 0.0f});
    const glm::quat spin = glm::angleAxis(glm::radians(s.spinDegrees), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(s.tiltDegrees * tiltScale), glm::vec3(0, 0, 1));
    // The tilt acts first, in the model's own frame, and the spin then turns the tilted model.
    t.setLocalRotation(spin * tilt);
    const float sy = std::max(s.scaleY, 0.05f);
    // Keeps the volume constant: squashed to sy 0.25, the model widens to 2 on x and z, and 2 *
    // 0.25 * 2 is 1. The floor on sy avoids a division by zero.
    const float sxz = 1.0f / std::sqrt(sy);
    t.setLocalScale(glm::vec3(sxz, sy, sxz) * pop);
}

float ModelPose::PopScale(float seconds) {
    if (seconds >= kPopSeconds) return 1.0f;
    const float u = std::max(seconds, 0.0f) / kPopSeconds;
    // Gives 0.6 at the start, 1.05 halfway and exactly 1 at the end, so nothing jumps when the
    // early return takes over.
    return 0.6f + 0.4f * u + 0.25f * std::sin(kPi * u);
}

void ModelPose::Awake() {
    if (!animator) animator = gameObject().GetComponent<eng::Animator>();
}

// Restarts the pop and puff each time the model is shown.
void ModelPose::OnEnable() { shownFor_ = 0; }

void ModelPose::Start() {
    if (!engine().app().animatesLooks()) {
        setEnabled(false);
        return;
    }
    if (wadeDepth > 0) {
        const std::vector<SceneryGround*> grounds = scene().FindObjectsOfType<SceneryGround>();
        if (!grounds.empty()) ground_ = grounds.front();
    }
}

float ModelPose::Wade(float dt) {
    const SceneryGround* g = ground_.get();
    const glm::vec3 at = transform().position();
    // A spot without a land height counts as water; without any ground the model stays up.
    const float wanted = g && !g->HeightAt(at.x, at.z) ? wadeDepth : 0.0f;
    // Eased, so that the model steps into the water at the shore rather than dropping.
    wade_ += (wanted - wade_) * std::min(1.0f, dt * 6.0f);
    return wade_;
}

void ModelPose::ShowPuff(float t) {
    eng::GameObject* group = puff.get();
    if (!group) return;
    // Values outside 0..1 mean no puff, which is why callers pass -1 when idle.
    if (t < 0 || t >= 1) {
        if (group->activeSelf()) group->SetActive(false);
        return;
    }
    if (!group->activeSelf()) group->SetActive(true);
    const auto& parts = group->transform().children();
    const int n = static_cast<int>(parts.size());
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        const float r = 0.8f + 2.2f * t;
        eng::Transform* p = parts[static_cast<size_t>(i)];
        // Parts spread evenly on a circle growing from 0.8 to 3, with odd ones 0.6 higher.
        p->setLocalPosition({std::cos(a) * r, 0.8f + 1.2f * t + (i % 2) * 0.6f, std::sin(a) * r});
        p->setLocalScale(glm::vec3(0.9f + 1.6f * t));
        if (auto* mr = p->gameObject().GetComponent<eng::MeshRenderer>()) mr->color.a = 0.85f * (1.0f - t);
    }
}

void ModelPose::LateUpdate() {
    shownFor_ += engine().time().deltaTime();
    const float pop = PopScale(shownFor_);
    eng::Animator* a = animator.get();
    eng::ClipPose::Sample s;
    float lift = 0;
    float puffAt = shownFor_ < kPopSeconds ? shownFor_ / kPopSeconds : -1.0f;
    if (a) {
        // Without an animator the default sample is applied, and pop and sink still work.
        s = a->CurrentPose();
        if (const eng::AnimationClip* clip = a->currentClip(); clip && clip->loop)
            lift = clip->pose.bobAmplitude;
        if (a->IsPlaying(kTransformState)) puffAt = a->normalizedTime();
    }
    const float sink = wadeDepth > 0 ? Wade(engine().time().deltaTime()) : 0.0f;
    if (eng::GameObject* p = pose.get()) {
        Apply(p->transform(), s, lift, bobScale, tiltScale, pop);
        if (sink > 0)
            p->transform().setLocalPosition(p->transform().localPosition() - glm::vec3(0.0f, sink, 0.0f));
    }
    ShowPuff(puffAt);
}

}  // namespace sb
