/*
 * Turns the animation event "RunStep" into a footstep on the shared effects source, and stays
 * silent without a manager.
 */
#include "game/audio/PlaySoundStep.h"

#include "game/audio/AudioManager.h"

namespace sb {

PlaySoundStep::PlaySoundStep() {
    RegisterOperation("RunStep", [this] { RunStep(); });
}

void PlaySoundStep::RunStep() {
    if (index != 0 || !AudioManager::instance) return;
    AudioManager::instance->Sfx(AudioManager::instance->Step, 1);
}

}  // namespace sb
