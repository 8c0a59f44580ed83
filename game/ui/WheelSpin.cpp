#include "game/ui/WheelSpin.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"

namespace sb {

namespace {

constexpr float kSegment = 1.0f / static_cast<float>(WheelSpin::kSegments);
// The pointer turns round at the middle of each rim.
constexpr float kLeft = 0.5f * kSegment;
constexpr float kRight = 1.0f - 0.5f * kSegment;
constexpr float kHalf = WheelSpin::kCycle * 0.5f;

// Clip time at which the pointer crosses bar position u going right, and going left.
float RightwardAt(float u) { return (u - kLeft) / (kRight - kLeft) * kHalf; }
float LeftwardAt(float u) { return kHalf + (kRight - u) / (kRight - kLeft) * kHalf; }

}  // namespace

float WheelSpin::PointerAt(float clipTime) {
    float t = std::fmod(clipTime, kCycle);
    if (t < 0) t += kCycle;
    if (t <= kHalf) return kLeft + (kRight - kLeft) * (t / kHalf);
    return kRight - (kRight - kLeft) * ((t - kHalf) / kHalf);
}

int WheelSpin::MultiplierAt(float u) {
    const int segment = static_cast<int>(std::floor(u / kSegment));
    if (segment < 1 || segment > static_cast<int>(kSlots.size())) return 0;
    return kSlots[static_cast<size_t>(segment - 1)];
}

std::shared_ptr<const eng::AnimatorController> WheelSpin::Controller() {
    eng::AnimationClip spin;
    spin.name = "Spin";
    spin.duration = kCycle;
    spin.loop = true;
    const int slots = static_cast<int>(kSlots.size());
    // Going right the pointer enters slot k over its left edge, going left over its right edge.
    for (int k = 0; k < slots; ++k)
        spin.events.push_back({RightwardAt(static_cast<float>(k + 1) * kSegment),
                               "X" + std::to_string(kSlots[static_cast<size_t>(k)])});
    for (int k = slots - 1; k >= 0; --k)
        spin.events.push_back({LeftwardAt(static_cast<float>(k + 2) * kSegment),
                               "X" + std::to_string(kSlots[static_cast<size_t>(k)])});

    eng::AnimationClip stop;
    stop.name = "Stop";
    stop.duration = 0;

    auto c = std::make_shared<eng::AnimatorController>("wheel");
    c->AddState(Const::status, 0, spin);
    c->AddState(Const::status, 1, stop);
    return c;
}

void WheelSpin::LateUpdate() {
    eng::Animator* a = an.get();
    eng::RectTransform* p = pointer.get();
    if (!a || !p || a->GetInteger(Const::status) == 1) return;
    p->setAnchoredPosition({(PointerAt(a->clipTime()) - 0.5f) * travel, p->anchoredPosition().y});
}

}  // namespace sb
