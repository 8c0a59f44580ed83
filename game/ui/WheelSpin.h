#pragma once
// WheelSpin: the lucky wheel's spin. The wheel is a bar of five multiplier slots (x2 x3 x5 x3 x2) between two
// blank rims; a pointer sweeps from one rim to the other and back. Controller() is the wheel's animation
// (status 0 spins, with an X2/X3/X5 event each time the pointer crosses into a slot; status 1 stops), and the
// component moves the pointer along the bar in step with that animation, holding it still once stopped.
#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class AnimatorController;
class RectTransform;
}  // namespace eng

namespace sb {

class WheelSpin : public eng::Component {
public:
    static constexpr float kCycle = 2.4f;  // seconds for one sweep there and back
    static constexpr int kSegments = 7;    // rim, five slots, rim
    static constexpr std::array<int, 5> kSlots{2, 3, 5, 3, 2};

    eng::Handle<eng::Animator> an;            // the wheel's animator
    eng::Handle<eng::RectTransform> pointer;  // moved along the bar
    float travel = 900;                       // width of the bar in the pointer's parent units

    // Where the pointer is across the bar (0 left edge, 1 right edge) at `clipTime` seconds into the spin.
    static float PointerAt(float clipTime);
    // The multiplier of the slot at bar position u; 0 on the rims.
    static int MultiplierAt(float u);
    static std::shared_ptr<const eng::AnimatorController> Controller();

    void LateUpdate() override;
};

}  // namespace sb
