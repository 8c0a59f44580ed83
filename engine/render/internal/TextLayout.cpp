/*
 * Turns UTF-8 text into positioned glyph rectangles in pixels. Layout decodes the string, measures
 * it character by character to break it into lines, takes trailing spaces off the widths, then
 * aligns the lines and places their glyphs. Advances and kerning come from the atlas in both the
 * measuring and the placing pass, so the two must apply them alike.
 */
#include "engine/render/internal/TextLayout.h"

#include <cmath>

#include "engine/render/internal/GlyphAtlas.h"

namespace eng {

std::vector<uint32_t> TextLayout::Decode(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow; a stray continuation byte or one
        // from 0xF8 up gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The sign is tested first because adding -1 to the unsigned index would wrap. The length
        // test catches a sequence cut off by the end of the string and keeps the reads below in
        // range.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; each continuation byte adds six more. 0xC3 0xA9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte only, so 0xC3 followed by "A" yields U+FFFD and still keeps
            // the "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

int TextLayout::Layout(GlyphAtlas& atlas, const std::string& utf8, const TextStyle& st, glm::vec2 box,
                       std::vector<PlacedGlyph>& out) {
    std::vector<uint32_t> cps = Decode(utf8);
    auto advanceOf = [&](uint32_t prev, uint32_t cp) {
        int a = atlas.Get(st.family, st.bold, st.pixelSize, cp).advance;
        if (prev) a += atlas.Kerning(st.family, st.bold, st.pixelSize, prev, cp);
        return a;
    };

    // Break into lines of [begin, end) ranges with their widths (trailing spaces not counted).
    struct Line {
        size_t begin, end;
        int width;
    };
    std::vector<Line> lines;
    size_t lineBegin = 0, lastSpace = SIZE_MAX;
    int pen = 0, widthAtSpace = 0;
    // Runs one step past the end so that the last line closes like one ended by "\n". Empty text
    // thus counts as one line, and a final "\n" adds an empty one.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({lineBegin, i, pen});
            lineBegin = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        uint32_t cp = cps[i];
        int a = advanceOf(i > lineBegin ? cps[i - 1] : 0, cp);
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = pen;
        }
        // A space never forces a break; it may hang over the edge. The last condition keeps at
        // least one character on each line, however narrow the box.
        if (st.wrap && cp != ' ' && pen + a > box.x && i > lineBegin) {
            if (lastSpace != SIZE_MAX && lastSpace > lineBegin) {
                // Break at the last space; the word moves down.
                lines.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
            } else {
                // One word wider than the box: break inside it.
                lines.push_back({lineBegin, i, pen});
                lineBegin = i;
            }
            lastSpace = SIZE_MAX;
            pen = 0;
            // Measures again what moved down, now without kerning against the old line. With
            // 10-pixel characters and a box of 50, "abc def" breaks at "e": "abc" closes with
            // width 30 and pen restarts at 10 for the "d".
            for (size_t k = lineBegin; k < i; ++k) pen += advanceOf(k > lineBegin ? cps[k - 1] : 0, cps[k]);
            a = advanceOf(i > lineBegin ? cps[i - 1] : 0, cp);
        }
        pen += a;
    }
    // Trailing spaces do not count for alignment.
    for (Line& l : lines) {
        size_t e = l.end;
        while (e > l.begin && cps[e - 1] == ' ') {
            --e;
            l.width -= atlas.Get(st.family, st.bold, st.pixelSize, ' ').advance;
        }
    }

    GlyphAtlas::FontMetrics m = atlas.Metrics(st.family, st.bold, st.pixelSize);
    float blockHeight = static_cast<float>(lines.size()) * m.lineSkip;
    // A block taller than the box gets a negative top unless top-aligned: 120 in a box of 100
    // starts at -10 when centred.
    float top = st.vertical == 0   ? 0.0f
                : st.vertical == 1 ? (box.y - blockHeight) * 0.5f
                                   : box.y - blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = st.horizontal == 0 ? 0.0f : st.horizontal == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        float baseline = top + static_cast<float>(li) * m.lineSkip + m.ascent;
        int penX = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            uint32_t cp = cps[i];
            if (i > l.begin) penX += atlas.Kerning(st.family, st.bold, st.pixelSize, cps[i - 1], cp);
            const GlyphAtlas::Glyph& g = atlas.Get(st.family, st.bold, st.pixelSize, cp);
            if (g.width > 0 && g.height > 0) {
                // Rounding the line's origin down keeps glyphs on whole pixels, as the pen moves
                // in whole steps.
                glm::vec2 p0(std::floor(x) + penX + g.left, std::floor(baseline) - g.top);
                out.push_back({p0, p0 + glm::vec2(g.width, g.height), g.uv0, g.uv1});
            }
            penX += g.advance;
        }
    }
    return static_cast<int>(lines.size());
}

}  // namespace eng
