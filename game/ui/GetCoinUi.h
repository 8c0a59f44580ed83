#pragma once
// GetCoinUi: a coin icon that, each time it is shown, pops up from nothing, flies to its target and hides
// itself back at its starting place, ready for the next time.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class GetCoinUi : public eng::Component {
public:
    static constexpr float kPop = 0.5f;
    static constexpr float kFlight = 0.5f;

    eng::Handle<eng::GameObject> target;  // where the coin flies to

    void Move();
    void OnEnable() override;
};

}  // namespace sb
