// Bots: the helicopter's flights: the take-off to the finish and the hop over a wall.
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bots/Bots.h"
#include "game/race/RacerWatchdog.h"

namespace sb {

float Bots::FinishZ() const {
    if (!TargetFinish) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": no finish marker (field TargetFinish)");
        return transform().position().z;
    }
    return TargetFinish->position().z;
}

void Bots::ProccessHelicopter() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
    glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    // Taken below the track (a chasm floor): the flight starts from the track's surface above, or it
    // would cruise under the ground ahead.
    if (const eng::WaypointPath* main = pathManager[0]) {
        const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
        if (p.y < surface - kTakeOffBelow) p.y = surface;
    }
    const float t = std::fabs(p.z - finishZ) * kFlightTimePerUnit;
    checkColliderLine = true;
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, p + kTakeOff, kTakeOffTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, finishZ] {
            if (!self.get()) return;
            // Second leg on the tweening library's default ease.
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, p.z + finishZ), t);
        });
}

eng::Routine Bots::FlyHelicopter(eng::GameObject& other, int index, float x) {
    (void)x;
    eng::Handle<eng::GameObject> wallObject(&other);
    ColliderWall = true;
    co_await eng::WaitForSeconds(kWallDelay);
    eng::GameObject* wall = wallObject.get();
    if (!wall) co_return;
    const glm::vec3 w = wall->transform().position();
    PauseTween();
    const glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    const int speed = GetSpeedVeheicle();
    // Without a helicopter speed on this section the second leg falls back to the climb speed.
    const float t = std::fabs(p.z - finishZ) / static_cast<float>(speed > 0 ? speed : kClimbSpeed);
    const float d = glm::distance(p, w);
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, glm::vec3(p.x, w.y, p.z), d / kClimbSpeed)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, index] {
            Bots* b = self.get();
            if (!b) return;
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, b->FinishZ()), t * static_cast<float>(index))
                .SetEase(eng::Ease::Linear);
        });
}

}  // namespace sb
