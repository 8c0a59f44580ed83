/*
 * Fills the table of SDL_mixer functions on the first Get() and hands out that same table from
 * then on.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include "engine/app/SharedLibrary.h"

namespace eng {

namespace {
MixerLibrary Load() {
    static const char* const kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", nullptr};
    // Static, so the library object outlives this call: the table's pointers are called long after
    // Load() has returned.
    static SharedLibrary lib(kNames);
    MixerLibrary api;
    SB_BIND(lib, api, Mix_Init);
    SB_BIND(lib, api, Mix_Quit);
    SB_BIND(lib, api, Mix_OpenAudio);
    SB_BIND(lib, api, Mix_CloseAudio);
    SB_BIND(lib, api, Mix_QuerySpec);
    SB_BIND(lib, api, Mix_AllocateChannels);
    SB_BIND(lib, api, Mix_LoadWAV);
    SB_BIND(lib, api, Mix_FreeChunk);
    SB_BIND(lib, api, Mix_PlayChannel);
    SB_BIND(lib, api, Mix_HaltChannel);
    SB_BIND(lib, api, Mix_Playing);
    SB_BIND(lib, api, Mix_Volume);
    SB_BIND(lib, api, Mix_Pause);
    SB_BIND(lib, api, Mix_Resume);
    // Read after the last bind, so it speaks for the whole table.
    api.error = lib.error();
    return api;
}
}  // namespace

const MixerLibrary& MixerLibrary::Get() {
    static const MixerLibrary api = Load();
    return api;
}

}  // namespace eng
