#pragma once
// UiRect: an axis-aligned rectangle in canvas units (origin bottom-left, y up). A plain value.
#include <algorithm>
#include <glm/glm.hpp>

namespace eng {

struct UiRect {
    float x = 0;  // left
    float y = 0;  // bottom
    float width = 0;
    float height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included; a negative size counts as its mirror.
    bool Contains(glm::vec2 p) const {
        float x0 = std::min(x, x + width), x1 = std::max(x, x + width);
        float y0 = std::min(y, y + height), y1 = std::max(y, y + height);
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
};

}  // namespace eng
