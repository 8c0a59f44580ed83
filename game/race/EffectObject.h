#pragma once
// EffectObject: one pre-placed visual effect (balloon burst, water ripple, glide trail, win confetti). It
// plays from the moment it is shown and hides itself after `lifetime` seconds of game time. The renderer
// reads the kind, tint, size and progress; nothing creates or destroys effects during a race.
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace sb {

enum class EffectKind { Burst, Ripple, Trail, Win };

class EffectObject : public eng::Component {
public:
    EffectObject() = default;
    EffectObject(EffectKind kind, float lifetime, glm::vec4 tint, float size)
        : kind(kind), lifetime(lifetime), tint(tint), size(size) {}

    // How long each kind plays before hiding itself, in seconds.
    static float DefaultLifetime(EffectKind kind);

    EffectKind kind = EffectKind::Burst;
    float lifetime = 1.0f;  // seconds of game time from show to hide
    glm::vec4 tint{1.0f};
    float size = 1.0f;  // radius in world units

    // Plays again from the start (an effect asked for again while it still shows).
    void Restart();
    // Seconds since the effect was last shown or restarted.
    float age() const { return age_; }
    // 0 when shown, 1 when it hides.
    float progress() const;

    void OnEnable() override;
    void Update() override;

private:
    eng::Routine HideLater();

    eng::RoutineHandle hide_;
    float age_ = 0;
};

}  // namespace sb
