#pragma once
// PlaySounds: targets of vehicle animation events. The events are kept so the animations stay valid, but
// the vehicles' sounds come from their engine loops, so each target plays nothing.
#include "engine/scene/Component.h"

namespace sb {

class PlaySounds : public eng::Component {
public:
    PlaySounds();

    int Index = 0;

    void PlaySoundCar() {}
    void PlaySoundCanoe() {}
    void PlaySoundDu() {}
    void PlaySoundHelicopter() {}
    void PlaySoundArow() {}
};

}  // namespace sb
