/*
 * A trigger touch with the win tag starts one routine, which polls position and runner until both
 * allow the pose, or until time runs out.
 */
#include "game/content/art/FinishPose.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Const.h"
#include "game/player/Vehicle.h"
#include "game/race/MoveToTarget.h"

namespace sb {

void FinishPose::OnTriggerEnter(eng::GameObject& other) {
    if (started_ || !other.CompareTag(Const::Win) || !result) return;
    // Set before the routine starts, so a second touch cannot start another.
    started_ = true;
    StartRoutine(PoseWhenStill());
}

bool FinishPose::OnFoot() const {
    const MoveToTarget* r = result.get();
    if (!r || r->vehicles.empty()) return false;
    // Entry 0 of the vehicle list is taken as the runner.
    const Vehicle* runner = r->vehicles[0].get();
    return runner && runner->gameObject().activeInHierarchy();
}

eng::Routine FinishPose::PoseWhenStill() {
    float waited = 0.0f;
    glm::vec3 last = transform().position();
    while (waited < kGiveUpAfter) {
        co_await eng::WaitForSeconds(kCheckEvery);
        waited += kCheckEvery;
        const glm::vec3 now = transform().position();
        const bool still = glm::length(now - last) < kStill;
        last = now;
        if (still && OnFoot()) break;
    }
    // The handle is read again because the target may have gone during the waits.
    if (MoveToTarget* r = result.get()) {
        r->Finish();
        posed_ = true;
    }
}

}  // namespace sb
