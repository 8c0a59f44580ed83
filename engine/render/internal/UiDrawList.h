#pragma once
// UiDrawList: the UI of one frame as indexed quads in window pixels (origin top-left), back to front,
// split into batches that each take one draw call. Plain data, refilled every frame by UiBatchBuilder.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct UiVertex {
    glm::vec2 position;  // window pixels
    glm::vec2 uv;        // text atlas
    glm::vec2 local;     // pixels from the rect's centre, y down (rounded corners and fill)
    glm::vec4 shape;     // half width, half height, corner radius (pixels), mode (0 shape, 1 glyph)
    glm::vec4 fill;      // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
    uint8_t color[4];
};

struct UiBatch {
    int firstIndex = 0;
    int indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    int quads = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        quads = 0;
    }
};

}  // namespace eng
