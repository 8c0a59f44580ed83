/*
 * Reads and writes the layout values of a UI object and hands the rect computation to UiLayout.
 * The position lives in the Transform, while anchors, pivot and size are fields here; rect returns
 * the local result and WorldRect its bounds on the canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace eng {

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    glm::vec3 p = transform().localPosition();
    // Keeps z, which is not part of the 2D layout.
    transform().setLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    setAnchoredPosition({0, 0});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    // Sharing one point lets a corner be pinned: anchor (1,1) with position (-10,-10) puts the
    // top-right corner 10 units inside the parent's.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    setAnchoredPosition(position);
}

UiRect RectTransform::rect() const {
    return rect(engine().app().screenWidth(), engine().app().screenHeight());
}

UiRect RectTransform::rect(int screenWidth, int screenHeight) const {
    return UiLayout::Of(gameObject(), screenWidth, screenHeight).local;
}

UiRect RectTransform::WorldRect() const {
    return WorldRect(engine().app().screenWidth(), engine().app().screenHeight());
}

UiRect RectTransform::WorldRect(int screenWidth, int screenHeight) const {
    return UiLayout::Bounds(UiLayout::Of(gameObject(), screenWidth, screenHeight));
}

}  // namespace eng
