#pragma once
// GlyphAtlas: glyphs rasterised by SDL2_ttf on demand, per font, weight and pixel size, packed into one
// 8-bit coverage bitmap that the UI pass uploads as a texture. Fonts are "<folder>/<family>.ttf" and
// "<folder>/<family>-Bold.ttf"; a family that is missing falls back to the default one (logged once).
// Owns its fonts and bitmap; needs no GL.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uv0{0.0f}, uv1{0.0f};  // in the bitmap, 0..1
        int width = 0, height = 0;       // pixels of the inked box
        int left = 0;                    // from the pen to the box's left edge
        int top = 0;                     // from the baseline up to the box's top edge
        int advance = 0;                 // pen advance
    };
    struct FontMetrics {
        int ascent = 0;    // baseline below the line's top
        int lineSkip = 0;  // line to line
    };

    // `folders` are searched in order for font files. Throws std::runtime_error naming the file when the
    // default family cannot be loaded.
    GlyphAtlas(std::vector<std::string> folders, std::string defaultFamily = "DejaVuSans", int size = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Pixel sizes are clamped to 4..256. Characters the font lacks draw as "?".
    const Glyph& Get(const std::string& family, bool bold, int pixelSize, uint32_t codepoint);
    FontMetrics Metrics(const std::string& family, bool bold, int pixelSize);
    int Kerning(const std::string& family, bool bold, int pixelSize, uint32_t previous, uint32_t codepoint);

    int size() const { return size_; }
    const std::vector<uint8_t>& bitmap() const { return bitmap_; }
    // Rows touched since the last MarkUploaded, for partial texture updates; empty range when clean.
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void MarkUploaded() { dirtyTop_ = size_, dirtyBottom_ = 0; }
    // Bumped whenever the atlas ran full and started over: glyphs fetched before are no longer valid.
    uint64_t generation() const { return generation_; }

private:
    struct FontFile {
        std::vector<uint8_t> data;
        std::map<int, TTF_Font*> bySize;
    };
    using Key = std::tuple<std::string, bool, int, uint32_t>;

    TTF_Font* Font(const std::string& family, bool bold, int pixelSize);
    FontFile* File(const std::string& family, bool bold);
    bool Rasterise(TTF_Font* font, uint32_t codepoint, Glyph& out);
    void Reset();

    std::vector<std::string> folders_;
    std::string defaultFamily_;
    int size_;
    bool ttfStarted_ = false;
    std::map<std::pair<std::string, bool>, std::unique_ptr<FontFile>> files_;
    std::map<std::pair<std::string, bool>, std::string> fallbacks_;
    std::map<Key, Glyph> glyphs_;
    std::vector<uint8_t> bitmap_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace eng
