/*
 * Fills the process's table of SDL_ttf functions on the first Get() and hands out the same table
 * afterwards, a failed load included, so loading is not tried again.
 */
#include "engine/render/internal/TtfLibrary.h"

#include "engine/app/SharedLibrary.h"

namespace eng {

namespace {
TtfLibrary Load() {
    static const char* const kNames[] = {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so", nullptr};
    // Static, so the library object outlives this call: the copied function pointers lead into its
    // code.
    static SharedLibrary lib(kNames);
    TtfLibrary api;
    SB_BIND(lib, api, TTF_Init);
    SB_BIND(lib, api, TTF_Quit);
    // TTF_GetError is SDL_GetError under another name (a macro), which SDL2 itself provides.
    SB_BIND(lib, api, TTF_OpenFontRW);
    SB_BIND(lib, api, TTF_CloseFont);
    SB_BIND(lib, api, TTF_SetFontHinting);
    SB_BIND(lib, api, TTF_GlyphMetrics32);
    SB_BIND(lib, api, TTF_RenderGlyph32_Blended);
    SB_BIND(lib, api, TTF_GlyphIsProvided32);
    SB_BIND(lib, api, TTF_FontAscent);
    SB_BIND(lib, api, TTF_FontLineSkip);
    SB_BIND(lib, api, TTF_GetFontKerningSizeGlyphs32);
    api.error = lib.error();
    return api;
}
}  // namespace

const TtfLibrary& TtfLibrary::Get() {
    static const TtfLibrary api = Load();
    return api;
}

}  // namespace eng
