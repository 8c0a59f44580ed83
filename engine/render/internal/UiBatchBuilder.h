#pragma once
// UiBatchBuilder: turns the UI's draw items (every shown Image and Text, back to front, with their canvas
// layout and group opacity) into a UiDrawList: canvas units scaled to window pixels by each canvas' scale
// factor, the pressed and disabled tints of widgets, fill amounts, rounded corners, and text laid out in
// glyph quads. World-space canvases are projected through the 3D view. Pure CPU work.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/TextLayout.h"
#include "engine/render/internal/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace eng {

class GlyphAtlas;
class Image;
class Text;

class UiBatchBuilder {
public:
    // Without an atlas texts are left out. The atlas must outlive the builder.
    explicit UiBatchBuilder(GlyphAtlas* atlas) : atlas_(atlas) {}

    // `scene` gives the view for world-space canvases; nullptr (or no camera) leaves them out.
    void Build(const std::vector<UiSystem::DrawItem>& items, int width, int height, const DrawList* scene,
               UiDrawList& out);

private:
    struct Mapping;  // local units of one item to window pixels
    struct CachedText {
        std::string text;
        TextStyle style;
        glm::vec2 box{0.0f};
        uint64_t generation = 0;
        std::vector<PlacedGlyph> glyphs;
        uint64_t usedFrame = 0;
    };
    bool BuildOnce(const std::vector<UiSystem::DrawItem>& items, int width, int height, const DrawList* scene,
                   UiDrawList& out);
    void AddImage(const Image& image, const UiRect& rect, const Mapping& map, const glm::vec4& color,
                  UiDrawList& out);
    void AddText(const Text& text, const UiRect& rect, const Mapping& map, const glm::vec4& color,
                 UiDrawList& out);
    void AddQuad(const UiVertex (&v)[4], UiDrawList& out);

    GlyphAtlas* atlas_;
    std::unordered_map<const Text*, CachedText> textCache_;
    uint64_t frame_ = 0;
};

}  // namespace eng
