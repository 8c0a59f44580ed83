#include "game/race/EffectObject.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace sb {

float EffectObject::DefaultLifetime(EffectKind kind) {
    switch (kind) {
        case EffectKind::Burst:
            return 1.0f;  // a pop and its shreds
        case EffectKind::Ripple:
            return 6.0f;  // long enough for a lake crossing; a transformation hides it earlier
        case EffectKind::Trail:
            return 5.0f;  // about one glide
        case EffectKind::Win:
            return 4.0f;  // confetti over the win camera
    }
    return 1.0f;
}

float EffectObject::progress() const { return lifetime > 0 ? std::min(age_ / lifetime, 1.0f) : 1.0f; }

void EffectObject::OnEnable() { Restart(); }

void EffectObject::Restart() {
    StopRoutine(hide_);
    age_ = 0;
    if (gameObject().activeInHierarchy()) hide_ = StartRoutine(HideLater());
}

void EffectObject::Update() { age_ += engine().time().deltaTime(); }

eng::Routine EffectObject::HideLater() {
    co_await eng::WaitForSeconds(lifetime);
    gameObject().SetActive(false);
}

}  // namespace sb
