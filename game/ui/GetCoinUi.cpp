/*
 * Plays a pop and then a flight, the completion of the first tween starting the second. Both
 * callbacks capture handles and look the coin up again, because the object may be gone when a
 * tween ends.
 */
#include "game/ui/GetCoinUi.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace sb {

void GetCoinUi::OnEnable() { Move(); }

void GetCoinUi::Move() {
    eng::Transform& t = transform();
    const glm::vec3 home = t.position();
    eng::Handle<eng::GameObject> coin(&gameObject());
    eng::Handle<eng::GameObject> to = target;
    eng::Tweens::Scale(t, 1.0f, kPop).OnComplete([coin, to, home] {
        eng::GameObject* c = coin.get();
        if (!c) return;
        const glm::vec3 end = to ? to->transform().position() : home;
        eng::Tweens::Move(c->transform(), end, kFlight).OnComplete([coin, home] {
            eng::GameObject* c2 = coin.get();
            if (!c2) return;
            c2->SetActive(false);
            // Position and scale are reset for the next showing, whose pop grows from the zero
            // scale left here.
            c2->transform().setPosition(home);
            c2->transform().setLocalScale(glm::vec3(0.0f));
        });
    });
}

}  // namespace sb
