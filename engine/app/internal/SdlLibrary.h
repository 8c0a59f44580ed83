#pragma once
// SdlLibrary: the SDL2 functions the engine calls, loaded with SDL2 itself the first time a window, the
// audio device or a text surface needs them; a headless run never loads SDL2. Get() returns the one table of
// the process; check ok() before calling through it.
#include <SDL.h>

#include <string>

namespace eng {

struct SdlLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_PollEvent) SDL_PollEvent = nullptr;
    decltype(&::SDL_CreateWindow) SDL_CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) SDL_DestroyWindow = nullptr;
    decltype(&::SDL_GL_SetAttribute) SDL_GL_SetAttribute = nullptr;
    decltype(&::SDL_GL_CreateContext) SDL_GL_CreateContext = nullptr;
    decltype(&::SDL_GL_DeleteContext) SDL_GL_DeleteContext = nullptr;
    decltype(&::SDL_GL_MakeCurrent) SDL_GL_MakeCurrent = nullptr;
    decltype(&::SDL_GL_SetSwapInterval) SDL_GL_SetSwapInterval = nullptr;
    decltype(&::SDL_GL_SwapWindow) SDL_GL_SwapWindow = nullptr;
    decltype(&::SDL_GL_GetDrawableSize) SDL_GL_GetDrawableSize = nullptr;
    decltype(&::SDL_RWFromConstMem) SDL_RWFromConstMem = nullptr;
    decltype(&::SDL_ConvertSurfaceFormat) SDL_ConvertSurfaceFormat = nullptr;
    decltype(&::SDL_LockSurface) SDL_LockSurface = nullptr;
    decltype(&::SDL_UnlockSurface) SDL_UnlockSurface = nullptr;
    decltype(&::SDL_FreeSurface) SDL_FreeSurface = nullptr;

    std::string error;  // why SDL2 is not there; empty when every function is
    bool ok() const { return error.empty(); }

    static const SdlLibrary& Get();
};

}  // namespace eng
