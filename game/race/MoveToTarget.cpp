/*
 * Poses a racer's first vehicle as winner or loser, at once through Finish or after a tweened move
 * through MoveTo. Place 1 wins; any other value, 0 included, loses.
 */
#include "game/race/MoveToTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Pref.h"
#include "game/player/Vehicle.h"

namespace sb {

void MoveToTarget::Start() { index = 0; }

void MoveToTarget::Pose(int place) const {
    if (vehicles.empty()) return;
    if (Vehicle* v = vehicles[0].get()) v->SetAnimation(place == 1 ? kWinStatus : kLoseStatus);
}

void MoveToTarget::Finish() {
    index = Pref::GetWin(idPl);
    Pose(index);
}

eng::Routine MoveToTarget::MoveTo(eng::GameObject& pos, int time) {
    eng::Handle<eng::GameObject> target(&pos);
    co_await eng::WaitForSeconds(0.01f);
    eng::GameObject* to = target.get();
    if (!to) co_return;
    const int count = Pref::GetCountWin();
    // The tween may outlast this component, so the callback holds a handle and checks it, while
    // count keeps its value from the move's start.
    eng::Handle<MoveToTarget> self(this);
    eng::Tweens::Move(transform(), to->transform().position(), static_cast<float>(time))
        .SetEase(eng::Ease::OutQuad)
        .OnComplete([self, count] {
            if (MoveToTarget* m = self.get()) m->Pose(count);
        });
}

}  // namespace sb
