/*
 * Registers a handler under each of five event names, so the vehicle animations find a target
 * although the handlers do nothing.
 */
#include "game/audio/PlaySounds.h"

namespace sb {

PlaySounds::PlaySounds() {
    RegisterOperation("PlaySoundCar", [this] { PlaySoundCar(); });
    RegisterOperation("PlaySoundCanoe", [this] { PlaySoundCanoe(); });
    RegisterOperation("PlaySoundDu", [this] { PlaySoundDu(); });
    RegisterOperation("PlaySoundHelicopter", [this] { PlaySoundHelicopter(); });
    RegisterOperation("PlaySoundArow", [this] { PlaySoundArow(); });
}

}  // namespace sb
