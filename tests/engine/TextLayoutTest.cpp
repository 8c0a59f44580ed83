/*
 * Lays out short strings with a real glyph atlas and checks the line counts, glyph rectangles and
 * log output that result. Each layout takes the atlas, a TextStyle and a box size, and fills a
 * vector of placed glyphs; the wrapping and alignment tests reduce that vector to one bounding
 * box. Loops empty the vector before each pass, so a box covers one layout alone. Other tests
 * cover decoding, fallbacks and an atlas that runs out of room.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/TextLayout.h"

namespace {

std::vector<std::string> FontFolders() {
    return {SWITCHBACK_BUILD_FONTS, "/usr/share/fonts/truetype/dejavu"};
}

// Starts inside out, so the first glyph replaces both corners. With no glyphs at all, lo stays
// above hi.
struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
};
Box Extent(const std::vector<eng::PlacedGlyph>& g) {
    Box b;
    for (auto& p : g) {
        b.lo = glm::min(b.lo, p.min);
        b.hi = glm::max(b.hi, p.max);
    }
    return b;
}

}  // namespace

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
    eng::GlyphAtlas atlas(FontFolders());
    eng::TextStyle st;
    st.pixelSize = 20;
    st.horizontal = 0;
    st.vertical = 0;
    std::vector<eng::PlacedGlyph> out;
    struct Case {
        const char* text;
        float width;
        bool wrap;
        // 0 means "more than two", for the long word whose number of pieces depends on the glyph
        // widths.
        int lines;
    };
    const Case cases[] = {
        {"one two three", 1000, true, 1}, {"one two three", 90, true, 2},
        {"one two three", 70, true, 3},   {"one two three", 70, false, 1},
        {"a\nb\n\nc", 1000, true, 4},     {"Supercalifragilistic", 60, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        st.wrap = c.wrap;
        out.clear();
        int lines = eng::TextLayout::Layout(atlas, c.text, st, {c.width, 500}, out);
        if (c.lines > 0) {
            EXPECT_EQ(lines, c.lines);
        } else {
            EXPECT_GT(lines, 2);  // a word wider than the box is cut into pieces that fit
        }
        // Unwrapped text may run past the box, so only wrapped cases are bounded, with one unit of
        // slack: a width of 90 allows glyphs up to 91.
        if (c.wrap) {
            EXPECT_LE(Extent(out).hi.x, std::max(c.width, 20.0f) + 1);
        }
    }
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    eng::GlyphAtlas atlas(FontFolders());
    eng::TextStyle st;
    st.pixelSize = 24;
    const glm::vec2 box(300, 200);
    std::vector<eng::PlacedGlyph> out;
    // On both axes 0 is the low edge, 1 the middle and 2 the high edge. The middle of this box is
    // (150, 100).
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE("h " + std::to_string(h) + " v " + std::to_string(v));
            st.horizontal = h;
            st.vertical = v;
            out.clear();
            eng::TextLayout::Layout(atlas, "Go!", st, box, out);
            Box b = Extent(out);
            float cx = (b.lo.x + b.hi.x) / 2, cy = (b.lo.y + b.hi.y) / 2;
            if (h == 0) {
                EXPECT_LT(b.lo.x, 4);
            } else if (h == 1) {
                EXPECT_NEAR(cx, 150, 3);
            } else {
                EXPECT_GT(b.hi.x, 290);
            }
            if (v == 0) {
                EXPECT_LT(b.lo.y, 10);
            } else if (v == 1) {
                EXPECT_NEAR(cy, 100, 6);
            } else {
                EXPECT_GT(b.hi.y, 185);
            }
        }
}

TEST(TextLayoutTest, DecodesUtf8AndSurvivesBadBytesAndMissingFonts) {
    EXPECT_EQ(eng::TextLayout::Decode("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one. Each bad byte gives its own U+FFFD, so the cut-off three-byte sequence at the end
    // yields two.
    EXPECT_EQ(eng::TextLayout::Decode("\xFF"
                                      "a\xE2\x82"),
              (std::vector<uint32_t>{0xFFFD, 'a', 0xFFFD, 0xFFFD}));

    eng::GlyphAtlas atlas(FontFolders());
    eng::TextStyle st;
    std::vector<eng::PlacedGlyph> out;
    // A character the font lacks (a CJK ideograph) draws as "?".
    eng::TextLayout::Layout(atlas, "\xE4\xB8\xAD", st, {500, 100}, out);
    ASSERT_EQ(out.size(), 1u);
    const auto& q = atlas.Get(st.family, false, st.pixelSize, '?');
    EXPECT_EQ(out[0].max - out[0].min, glm::vec2(q.width, q.height));
    // An unknown family falls back to the default one, with one warning.
    st.family = "NoSuchFont";
    out.clear();
    // Must exist before the layout that triggers the warning.
    eng::LogCapture log;
    eng::TextLayout::Layout(atlas, "Hi", st, {500, 100}, out);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf not found"));

    EXPECT_THROW(eng::GlyphAtlas({"/nonexistent"}), std::runtime_error);
}

TEST(TextLayoutTest, FullAtlasStartsOverWithANewGeneration) {
    eng::GlyphAtlas atlas(FontFolders(), "DejaVuSans", 128);
    eng::TextStyle st;
    st.pixelSize = 40;
    std::vector<eng::PlacedGlyph> out;
    uint64_t gen = atlas.generation();
    eng::TextLayout::Layout(atlas, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", st, {5000, 100}, out);
    EXPECT_GT(atlas.generation(), gen);
    // The glyph fetched last is still valid and inside the bitmap.
    const auto& g = atlas.Get("DejaVuSans", false, 40, 'Z');
    EXPECT_GT(g.width, 0);
    EXPECT_LE(g.uv1.x, 1.0f);
    EXPECT_LE(g.uv1.y, 1.0f);
}
