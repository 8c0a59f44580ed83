/*
 * Places and fades the pieces of one effect by closed formulas of its age and progress, so no
 * piece carries state from frame to frame. LateUpdate reads both values from the linked
 * EffectObject and hands them to Pose, which picks a formula by the effect's kind. Pieces whose
 * object is gone are skipped.
 */
#include "game/content/art/EffectMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/race/EffectObject.h"

namespace sb {

namespace {
constexpr float kShredGravity = 9.0f;
constexpr float kConfettiGravity = 4.0f;  // paper flutters down
constexpr float kRippleCycle = 1.2f;      // seconds for a ring to spread and fade

void SetAlpha(eng::GameObject& go, float a) {
    if (auto* r = go.GetComponent<eng::MeshRenderer>()) r->color.a = std::clamp(a, 0.0f, 1.0f);
}
}  // namespace

void EffectMotion::Pose(float age, float progress) {
    const EffectObject* e = effect.get();
    if (!e) return;
    const float u = std::clamp(progress, 0.0f, 1.0f);
    for (Piece& p : pieces) {
        eng::GameObject* go = p.object.get();
        if (!go) continue;
        eng::Transform& t = go->transform();
        // glm expects a unit axis here, so spinAxis has to be normalised by whoever fills the
        // piece.
        const glm::quat spin = glm::angleAxis(glm::radians(p.spinDegreesPerSecond * age), p.spinAxis);
        switch (e->kind) {
            case EffectKind::Burst:
                // Zero velocity is what marks the flash: it swells from 0.5 to 3 times its scale
                // while fading, and the other pieces fly as shreds.
                if (glm::dot(p.velocity, p.velocity) == 0.0f) {  // the flash
                    t.setLocalScale(p.scale * (0.5f + 2.5f * u));
                    SetAlpha(*go, p.alpha * (1.0f - u) * (1.0f - u));
                } else {
                    t.setLocalPosition(p.start + p.velocity * age -
                                       glm::vec3(0, 0.5f * kShredGravity * age * age, 0));
                    t.setLocalRotation(spin);
                    t.setLocalScale(p.scale * (1.0f - 0.8f * u));
                }
                break;
            case EffectKind::Ripple: {
                // The fraction wraps, so rings repeat: age 0.6 with phase 0.75 gives 1.25, so c is
                // 0.25 and the radius factor 1.05. The fourth power of u keeps rings strong until
                // near the end.
                const float c = std::fmod(age / kRippleCycle + p.phase, 1.0f);
                const float r = 0.4f + 2.6f * c;
                t.setLocalScale({p.scale.x * r, p.scale.y, p.scale.z * r});
                SetAlpha(*go, p.alpha * (1.0f - c) * (1.0f - u * u * u * u));
                break;
            }
            case EffectKind::Trail:
                SetAlpha(*go, p.alpha * std::min(1.0f, age / 0.3f) * (1.0f - u * u));
                break;
            case EffectKind::Win: {
                glm::vec3 pos =
                    p.start + p.velocity * age - glm::vec3(0, 0.5f * kConfettiGravity * age * age, 0);
                // Confetti stops falling 6 units below its own start height.
                pos.y = std::max(pos.y, p.start.y - 6.0f);
                t.setLocalPosition(pos);
                t.setLocalRotation(spin);
                // Full strength until u is 0.8, then a linear fade: at 0.9 half the alpha is left.
                SetAlpha(*go, p.alpha * std::min(1.0f, (1.0f - u) * 5.0f));
                break;
            }
        }
    }
}

void EffectMotion::Start() {
    if (!engine().app().animatesLooks()) setEnabled(false);
}

void EffectMotion::LateUpdate() {
    if (const EffectObject* e = effect.get()) Pose(e->age(), e->progress());
}

}  // namespace sb
