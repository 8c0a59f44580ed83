#pragma once
// TtfLibrary: the SDL_ttf functions the glyph atlas calls, loaded with SDL_ttf (and FreeType, HarfBuzz …)
// the first time text is drawn; a run without a window never loads them. Get() returns the one table of
// the process; check ok() before calling through it. Its error text is SDL's (SdlLibrary::SDL_GetError).
#include <SDL_ttf.h>

#include <string>

namespace eng {

struct TtfLibrary {
    decltype(&::TTF_Init) TTF_Init = nullptr;
    decltype(&::TTF_Quit) TTF_Quit = nullptr;
    decltype(&::TTF_OpenFontRW) TTF_OpenFontRW = nullptr;
    decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
    decltype(&::TTF_SetFontHinting) TTF_SetFontHinting = nullptr;
    decltype(&::TTF_GlyphMetrics32) TTF_GlyphMetrics32 = nullptr;
    decltype(&::TTF_RenderGlyph32_Blended) TTF_RenderGlyph32_Blended = nullptr;
    decltype(&::TTF_GlyphIsProvided32) TTF_GlyphIsProvided32 = nullptr;
    decltype(&::TTF_FontAscent) TTF_FontAscent = nullptr;
    decltype(&::TTF_FontLineSkip) TTF_FontLineSkip = nullptr;
    decltype(&::TTF_GetFontKerningSizeGlyphs32) TTF_GetFontKerningSizeGlyphs32 = nullptr;

    std::string error;  // why SDL_ttf is not there; empty when every function is
    bool ok() const { return error.empty(); }

    static const TtfLibrary& Get();
};

}  // namespace eng
