/*
 * Rasterises characters on first use and packs their coverage into one square bitmap, left to
 * right in rows called shelves. Get looks in the glyph cache, then goes through Font and File to
 * an open font, and Rasterise crops the glyph, copies it in and widens the dirty row range for the
 * uploader. When no shelf has room, Reset empties the bitmap and the cache and raises the
 * generation, which makes earlier coordinates stale; callers compare generations and lay out
 * again. Font files stay in memory once loaded, because the open fonts read from those bytes.
 */
#include "engine/render/internal/GlyphAtlas.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/app/internal/SdlLibrary.h"
#include "engine/render/internal/TtfLibrary.h"

namespace eng {

namespace {
// One empty pixel between glyphs and at the border, so linear filtering does not pull in a
// neighbour's ink.
constexpr int kPadding = 1;
int ClampSize(int px) { return std::clamp(px, 4, 256); }
const SdlLibrary& Sdl() { return SdlLibrary::Get(); }
const TtfLibrary& Ttf() { return TtfLibrary::Get(); }
}  // namespace

GlyphAtlas::GlyphAtlas(std::vector<std::string> folders, std::string defaultFamily, int size)
    : folders_(std::move(folders)), defaultFamily_(std::move(defaultFamily)), size_(size) {
    if (!Sdl().ok()) throw std::runtime_error(Sdl().error);
    if (!Ttf().ok()) throw std::runtime_error(Ttf().error);
    if (Ttf().TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf does not start: ") + Sdl().SDL_GetError());
    ttfStarted_ = true;
    bitmap_.assign(static_cast<size_t>(size_) * size_, 0);
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    // Only the regular default face is required; Font relies on it as the last resort.
    if (!File(defaultFamily_, false)) {
        std::string tried;
        for (const auto& f : folders_) tried += (tried.empty() ? "" : ", ") + f;
        // The destructor does not run when a constructor throws, so SDL_ttf is shut down here.
        Ttf().TTF_Quit();
        throw std::runtime_error("font " + defaultFamily_ + ".ttf not found in " +
                                 (tried.empty() ? std::string("(no folder)") : tried));
    }
}

GlyphAtlas::~GlyphAtlas() {
    // Order matters: fonts read from FontFile::data and belong to SDL_ttf, so they close before
    // the data is freed and before TTF_Quit.
    for (auto& [key, file] : files_)
        if (file)
            for (auto& [px, font] : file->bySize) Ttf().TTF_CloseFont(font);
    files_.clear();
    if (ttfStarted_) Ttf().TTF_Quit();
}

// Returns the cached bytes of one face, or null. The first folder with a non-empty, readable file
// wins; a miss is cached too, so the disk is searched once per family and weight.
GlyphAtlas::FontFile* GlyphAtlas::File(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    auto it = files_.find(key);
    if (it != files_.end()) return it->second.get();
    std::string name = family + (bold ? "-Bold" : "") + ".ttf";
    for (const std::string& folder : folders_) {
        // Opening at the end makes tellg give the file's size.
        std::ifstream in(folder + "/" + name, std::ios::binary | std::ios::ate);
        if (!in) continue;
        // In one read: a font is most of a megabyte, and a byte at a time through the stream took
        // milliseconds of the first frame.
        const std::streamoff size = in.tellg();
        if (size <= 0) continue;
        auto file = std::make_unique<FontFile>();
        file->data.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(file->data.data()), size)) continue;
        return (files_[key] = std::move(file)).get();
    }
    files_[key] = nullptr;  // remember the miss
    return nullptr;
}

// Tries the requested face, then the default family in the same weight, then the regular default
// that the constructor checked. A substitute font is stored under the default's own file, so
// several missing families share it.
TTF_Font* GlyphAtlas::Font(const std::string& family, bool bold, int pixelSize) {
    FontFile* file = File(family, bold);
    if (!file) {
        auto key = std::make_pair(family, bold);
        // fallbacks_ only records which faces were already reported, which keeps the warning from
        // repeating for every glyph.
        if (!fallbacks_.count(key)) {
            Log::Warning("font " + family + (bold ? "-Bold" : "") + ".ttf not found; drawing with " +
                         defaultFamily_);
            fallbacks_[key] = defaultFamily_;
        }
        file = File(defaultFamily_, bold);
        if (!file) file = File(defaultFamily_, false);
        if (!file) return nullptr;
    }
    auto it = file->bySize.find(pixelSize);
    if (it != file->bySize.end()) return it->second;
    // SDL reads these bytes in place, without a copy, so data must not be resized or freed while
    // the font is open. The 1 passed below hands the SDL_RWops to SDL_ttf to close.
    SDL_RWops* rw = Sdl().SDL_RWFromConstMem(file->data.data(), static_cast<int>(file->data.size()));
    TTF_Font* font = rw ? Ttf().TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Warning("font " + family + " at " + std::to_string(pixelSize) + " px: " + Sdl().SDL_GetError());
        return nullptr;
    }
    Ttf().TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    file->bySize[pixelSize] = font;
    return font;
}

// Starts the atlas over but keeps the fonts open. Marking all rows dirty makes the next upload
// erase the old pixels from the texture as well.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(bitmap_.begin(), bitmap_.end(), 0);
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    ++generation_;
}

// Returns false when the font gives no metrics or the atlas has no room. A glyph with nothing to
// draw still returns true, with its advance set and a zero-sized box.
bool GlyphAtlas::Rasterise(TTF_Font* font, uint32_t codepoint, Glyph& out) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (Ttf().TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    out = Glyph{};
    out.advance = advance;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = Ttf().TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (!s) return true;  // nothing to ink (a space)
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : Sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        Sdl().SDL_FreeSurface(s);
        return true;
    }
    // The surface spans the line height from the font's top; crop it to the inked box.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    Sdl().SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        // pitch counts bytes and may exceed 4 * w, so rows are stepped in bytes and only then read
        // as 32-bit pixels. The text is drawn white, which leaves its coverage in the top, alpha
        // byte.
        const uint8_t* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // A reset could not make room for such a glyph, so it must not be reported as full.
        if (w + 2 * kPadding > size_ || h + 2 * kPadding > size_) {
            x1 = -1;  // larger than the whole atlas: leave it blank
        } else {
            // With size 1024, shelfX_ 1000 and w 30, 1031 is too wide; a shelf at y 1 with height
            // 20 is closed and the next starts at y 22.
            if (shelfX_ + w + kPadding > size_) {
                shelfX_ = kPadding;
                shelfY_ += shelfHeight_ + kPadding;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + kPadding > size_) {
                Sdl().SDL_UnlockSurface(argb);
                if (argb != s) Sdl().SDL_FreeSurface(argb);
                Sdl().SDL_FreeSurface(s);
                return false;  // full
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    bitmap_[static_cast<size_t>(shelfY_ + y) * size_ + shelfX_ + x] = alphaAt(x0 + x, y0 + y);
            float inv = 1.0f / size_;
            // Coordinates run along the outer edges of the box, so uv1 lies one pixel past the
            // last inked column and row.
            out.uv0 = glm::vec2(shelfX_, shelfY_) * inv;
            out.uv1 = glm::vec2(shelfX_ + w, shelfY_ + h) * inv;
            out.width = w;
            out.height = h;
            out.left = x0;
            // Surface rows count down from the ascent line: ascent 28 with first ink in row 8 puts
            // the top 20 above the baseline.
            out.top = Ttf().TTF_FontAscent(font) - y0;
            dirtyTop_ = std::min(dirtyTop_, shelfY_);
            dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + h);
            shelfX_ += w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, h);
        }
    }
    Sdl().SDL_UnlockSurface(argb);
    if (argb != s) Sdl().SDL_FreeSurface(argb);
    Sdl().SDL_FreeSurface(s);
    return true;
}

// The returned reference survives later insertions, since map nodes do not move, but a Reset
// inside a later Get destroys it. Copy the glyph if it is kept across calls.
const GlyphAtlas::Glyph& GlyphAtlas::Get(const std::string& family, bool bold, int pixelSize,
                                         uint32_t codepoint) {
    // Clamping before building the key lets sizes 2 and 4 share one entry.
    pixelSize = ClampSize(pixelSize);
    Key key{family, bold, pixelSize, codepoint};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    static const Glyph kBlank{};
    TTF_Font* font = Font(family, bold, pixelSize);
    if (!font) return kBlank;
    // The entry is still stored under the requested codepoint, so each missing character is looked
    // up once and gets its own copy of the question mark.
    uint32_t cp = Ttf().TTF_GlyphIsProvided32(font, codepoint) ? codepoint : static_cast<uint32_t>('?');
    Glyph g;
    if (!Rasterise(font, cp, g)) {
        Reset();  // full: start over; callers see the new generation and lay out again
        // A second failure caches an empty glyph with zero advance, so this key does not trigger
        // another reset while the entry lasts.
        if (!Rasterise(font, cp, g)) g = Glyph{};
    }
    return glyphs_[key] = g;
}

// Uses the same clamp and fallback as Get, so line measures match the glyphs drawn; without a font
// both values are 0.
GlyphAtlas::FontMetrics GlyphAtlas::Metrics(const std::string& family, bool bold, int pixelSize) {
    TTF_Font* font = Font(family, bold, ClampSize(pixelSize));
    if (!font) return {};
    return {Ttf().TTF_FontAscent(font), Ttf().TTF_FontLineSkip(font)};
}

int GlyphAtlas::Kerning(const std::string& family, bool bold, int pixelSize, uint32_t previous,
                        uint32_t codepoint) {
    TTF_Font* font = Font(family, bold, ClampSize(pixelSize));
    return font ? Ttf().TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint) : 0;
}

}  // namespace eng
