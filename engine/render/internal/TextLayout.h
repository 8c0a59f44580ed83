#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a box: lines broken at "\n" and, when wrapping, at
// spaces (or inside a word longer than the box), each line aligned left, centred or right, the block
// aligned top, middle or bottom. Works in pixels with y growing downwards from the box's top-left.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

class GlyphAtlas;

struct TextStyle {
    std::string family = "DejaVuSans";
    bool bold = false;
    int pixelSize = 32;
    int horizontal = 1;  // 0 left, 1 centre, 2 right
    int vertical = 1;    // 0 top, 1 middle, 2 bottom
    bool wrap = true;
};

struct PlacedGlyph {
    glm::vec2 min, max;  // pixels from the box's top-left, y down
    glm::vec2 uv0, uv1;
};

class TextLayout {
public:
    // Appends the inked glyphs (spaces add none) and returns the number of lines.
    static int Layout(GlyphAtlas& atlas, const std::string& utf8, const TextStyle& style, glm::vec2 box,
                      std::vector<PlacedGlyph>& out);
    // Code points of a UTF-8 string; malformed bytes become U+FFFD.
    static std::vector<uint32_t> Decode(const std::string& utf8);
};

}  // namespace eng
