#pragma once
// ManageUpdateVehicle: the holder of one upgrade offer's model; turns it a quarter round and back when the
// offer is bought.
#include "engine/scene/Component.h"

namespace sb {

class ManageUpdateVehicle : public eng::Component {
public:
    static constexpr float kTurnSeconds = 0.3f;  // each half of the turn
    static constexpr float kTurnDegrees = -90.0f;

    // Tweens the local rotation to (0, -90, 0) and then back to (0, 0, 0), linearly, 0.3 s each way.
    void ChangeVehicle();
};

}  // namespace sb
