#pragma once
// MixerLibrary: the SDL_mixer functions the audio system calls, loaded with SDL_mixer (and its decoders,
// synthesiser and sound-server clients) only when an audio device is opened; a silent run never loads them.
// Get() returns the one table of the process; check ok() before calling through it. Its error text is
// SDL's (SdlLibrary::SDL_GetError).
#include <SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
    decltype(&::Mix_Init) Mix_Init = nullptr;
    decltype(&::Mix_Quit) Mix_Quit = nullptr;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV) Mix_LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;

    std::string error;  // why SDL_mixer is not there; empty when every function is
    bool ok() const { return error.empty(); }

    static const MixerLibrary& Get();
};

}  // namespace eng
