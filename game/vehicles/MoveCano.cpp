/*
 * Moves a racer over water with chained tweens. MoveCanoToTarget works out the glide's duration
 * first, then either calls Glide at once or lets the end of a vertical step call it. Glide reports
 * its end through the bots and arrived callbacks. The tween callbacks hold handles, since the
 * component may be gone when they fire. Only the glide is stored in tw, and that is what
 * PauseMoveCano pauses.
 */
#include "game/vehicles/MoveCano.h"

#include <cmath>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/race/EffectsManager.h"

namespace sb {

void MoveCano::MoveCanoToTarget(const glm::vec3& target, int speed, bool MoveContinue) {
    if (EffectsManager* e = EffectsManager::instance) {
        if (eng::GameObject* v = Vec1.get()) e->CreateEffectRipple(ef1, v->transform().position());
        if (eng::GameObject* v = Vec2.get()) e->CreateEffectRipple(ef2, v->transform().position());
    }
    const glm::vec3 own = transform().position();
    // A speed of 0 would divide by zero below. The return comes before the pause, so a glide
    // already under way carries on.
    if (speed <= 0) {
        eng::Log::Error(gameObject().name() + ": lake crossing at speed " + std::to_string(speed) +
                        " (the speed table needs a water speed above 0)");
        return;
    }
    // The crossing time comes from the distance along z alone.
    const float time = std::fabs(target.z - own.z) / static_cast<float>(speed);
    eng::Tweens::Rotate(transform(), glm::vec3(0.0f), kTurnTime);
    // A glide still under way would fight the new one.
    tw.Pause();
    if (std::fabs(target.y - own.y) > kStepAbove) {
        eng::Handle<MoveCano> self(this);
        const float z = target.z;
        // The step changes only the height and adds its own 0.4 s: from z 20 to z 100 at speed 16
        // the glide still takes 80 / 16 = 5 s.
        eng::Tweens::Move(transform(), glm::vec3(own.x, target.y, own.z), kStepTime)
            .SetEase(eng::Ease::InQuad)
            .OnComplete([self, z, time, MoveContinue] {
                MoveCano* m = self.get();
                if (m && MoveContinue) m->Glide(z, time);
            });
    } else {
        Glide(target.z, time);
    }
}

void MoveCano::Glide(float z, float time) {
    // Read afresh, so after a vertical step the glide keeps the height just reached.
    const glm::vec3 p = transform().position();
    eng::Handle<MoveCano> self(this);
    tw = eng::Tweens::Move(transform(), glm::vec3(p.x, p.y, z), time)
             .SetEase(eng::Ease::Linear)
             .OnComplete([self] {
                 MoveCano* m = self.get();
                 if (!m) return;
                 // Cleared before the callbacks: if one of them starts a new glide, its handle
                 // must not be wiped afterwards.
                 m->tw = eng::TweenHandle();
                 if (m->bots) m->bots(kBotGoOn);
                 if (m->arrived) m->arrived();
             });
}

void MoveCano::PauseMoveCano() { tw.Pause(); }

}  // namespace sb
