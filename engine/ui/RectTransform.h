#pragma once
// RectTransform: the layout of a UI object inside its parent rect, in canvas reference units, the way a
// canvas UI rect works: anchors (fractions of the parent rect), pivot (fraction of its own rect), anchored
// position (pivot relative to the anchors' reference point) and size delta (size beyond the anchors' span).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace eng {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Stored as the Transform's local x/y, so position tweens move UI objects too.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    // Fills the parent rect (anchors 0..1, no size delta, no offset).
    void Stretch();
    // Anchors and pivot at one point of the parent (0,0 bottom-left .. 1,1 top-right), with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0});

    // Own rect in local units, pivot at 0,0 (like a UI rect's `rect`).
    UiRect rect() const;
    UiRect rect(int screenWidth, int screenHeight) const;
    // The rect in canvas units (origin bottom-left, y up), through every parent rect up to the canvas; for
    // the app's current screen size, or the given one.
    UiRect WorldRect() const;
    UiRect WorldRect(int screenWidth, int screenHeight) const;
};

}  // namespace eng
