#pragma once
// PlaySoundStep: footsteps for a character animation; the animation's event calls "RunStep".
#include "engine/scene/Component.h"

namespace sb {

class PlaySoundStep : public eng::Component {
public:
    PlaySoundStep();

    int index = 0;  // only 0 makes a sound

    // Index 0 plays the AudioManager's Step once at volume 1; any other index plays nothing.
    void RunStep();
};

}  // namespace sb
