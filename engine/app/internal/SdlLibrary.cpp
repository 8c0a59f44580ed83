/*
 * Fills one table of SDL function pointers on the first Get() and returns that same table from
 * then on. A failed load is kept too, so later calls see the same error and do not try again.
 */
#include "engine/app/internal/SdlLibrary.h"

#include "engine/app/SharedLibrary.h"

namespace eng {

namespace {
SdlLibrary Load() {
    static const char* const kNames[] = {"libSDL2-2.0.so.0", "libSDL2.so", nullptr};
    static SharedLibrary lib(kNames);
    SdlLibrary api;
    SB_BIND(lib, api, SDL_InitSubSystem);
    SB_BIND(lib, api, SDL_QuitSubSystem);
    SB_BIND(lib, api, SDL_GetError);
    SB_BIND(lib, api, SDL_SetHint);
    SB_BIND(lib, api, SDL_PollEvent);
    SB_BIND(lib, api, SDL_CreateWindow);
    SB_BIND(lib, api, SDL_DestroyWindow);
    SB_BIND(lib, api, SDL_GL_SetAttribute);
    SB_BIND(lib, api, SDL_GL_CreateContext);
    SB_BIND(lib, api, SDL_GL_DeleteContext);
    SB_BIND(lib, api, SDL_GL_MakeCurrent);
    SB_BIND(lib, api, SDL_GL_SetSwapInterval);
    SB_BIND(lib, api, SDL_GL_SwapWindow);
    SB_BIND(lib, api, SDL_GL_GetDrawableSize);
    SB_BIND(lib, api, SDL_RWFromConstMem);
    SB_BIND(lib, api, SDL_ConvertSurfaceFormat);
    SB_BIND(lib, api, SDL_LockSurface);
    SB_BIND(lib, api, SDL_UnlockSurface);
    SB_BIND(lib, api, SDL_FreeSurface);
    // Read after the last bind, since a missing function sets the error as well. If several are
    // missing, the last one is named.
    api.error = lib.error();
    return api;
}
}  // namespace

const SdlLibrary& SdlLibrary::Get() {
    static const SdlLibrary api = Load();
    return api;
}

}  // namespace eng
