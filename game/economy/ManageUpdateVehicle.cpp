/*
 * Plays the purchase turn as two chained tweens, the second started by the first one's completion.
 */
#include "game/economy/ManageUpdateVehicle.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace sb {

void ManageUpdateVehicle::ChangeVehicle() {
    eng::Transform& t = transform();
    // The callback runs 0.3 s later, so it holds a handle and skips the return turn if the
    // component is gone.
    eng::Handle<ManageUpdateVehicle> self(this);
    eng::Tweens::LocalRotate(t, {0.0f, kTurnDegrees, 0.0f}, kTurnSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self] {
            if (ManageUpdateVehicle* m = self.get())
                eng::Tweens::LocalRotate(m->transform(), {0.0f, 0.0f, 0.0f}, kTurnSeconds)
                    .SetEase(eng::Ease::Linear);
        });
}

}  // namespace sb
