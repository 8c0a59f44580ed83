#pragma once
// UiLayout: where UI objects sit on their canvas. A node maps an object's local rect (relative to its
// pivot, in its own units) to canvas units; nodes are plain values computed on demand.
#include <glm/glm.hpp>
#include <optional>

#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;
class GameObject;
class RectTransform;

class UiLayout {
public:
    struct Node {
        glm::mat3 toCanvas{1.0f};  // 2D affine: local point -> canvas point
        UiRect local;              // the object's rect in its local units (pivot at 0,0)
    };

    // The canvas itself: screen-space canvases cover the screen divided by their scale factor, with
    // (0,0) at the bottom-left; a world-space canvas uses its RectTransform's size.
    static Node CanvasRoot(const Canvas& canvas, int screenWidth, int screenHeight);
    // A child of `parent`: laid out by its RectTransform (an object without one stretches over its parent),
    // with the Transform's local x/y as anchored position, its z rotation and its x/y scale.
    static Node Child(const Node& parent, const GameObject& child);
    // The same with the child's RectTransform (nullptr: none) already at hand.
    static Node Child(const Node& parent, const GameObject& child, const RectTransform* rect);
    // The node of any object: walked down from its topmost canvas ancestor (or, with none, from a canvas
    // of the screen's size at scale 1).
    static Node Of(const GameObject& object, int screenWidth, int screenHeight);

    // The node's rect in canvas units (the bounding box when rotated).
    static UiRect Bounds(const Node& node);
    // Canvas point into the node's local units; nullopt when the node is scaled to nothing.
    static std::optional<glm::vec2> ToLocal(const Node& node, glm::vec2 canvasPoint);
    static bool Contains(const Node& node, glm::vec2 canvasPoint);
    // The topmost Canvas among the object and its ancestors, or nullptr.
    static Canvas* RootCanvasOf(const GameObject& object);
};

}  // namespace eng
