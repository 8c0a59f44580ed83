/*
 * Turns anchors, pivots, sizes, rotation and scale into nodes, each a local rect plus a matrix to
 * canvas units. CanvasRoot makes the first node and Child derives the next from its parent's, so
 * parents have to be computed before their children; Of does this for a single object by
 * collecting its ancestors and replaying them downwards. Bounds carries a node's rect out to
 * canvas units, while ToLocal and Contains bring a canvas point back in.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// c and s: the cosine and sine of the rotation.
glm::mat3 Affine(glm::vec2 translate, float c, float s, glm::vec2 scale) {
    // Column-major: columns are the images of x, y and the translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                     glm::vec3(translate, 1));
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

}  // namespace

UiLayout::Node UiLayout::CanvasRoot(const Canvas& canvas, int screenWidth, int screenHeight) {
    Node n;
    if (canvas.isScreenSpace()) {
        glm::vec2 size = canvas.CanvasSize(screenWidth, screenHeight);
        n.local = {0, 0, size.x, size.y};
        return n;
    }
    // The matrix stays the identity here, so canvas units are measured from the pivot: a 200 by
    // 100 canvas with pivot 0.5 spans -100..100 and -50..50.
    const auto* rt = canvas.gameObject().GetComponent<RectTransform>();
    glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    n.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return n;
}

UiLayout::Node UiLayout::Child(const Node& parent, const GameObject& child) {
    return Child(parent, child, child.GetComponent<RectTransform>());
}

UiLayout::Node UiLayout::Child(const Node& parent, const GameObject& child, const RectTransform* rt) {
    glm::vec2 aMin = rt ? rt->anchorMin : glm::vec2(0);
    glm::vec2 aMax = rt ? rt->anchorMax : glm::vec2(1);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    glm::vec2 sizeDelta = rt ? rt->sizeDelta : glm::vec2(0);
    const Transform& t = child.transform();
    glm::vec2 position(t.localPosition().x, t.localPosition().y);

    const UiRect& p = parent.local;
    glm::vec2 lo = p.min() + p.size() * aMin;
    glm::vec2 hi = p.min() + p.size() * aMax;
    // sizeDelta adds to the span between the anchors. With a parent 800 wide, anchors 0 and 1 and
    // sizeDelta -20, the width is 780; with both anchors at 0.5 the span is 0 and sizeDelta is the
    // whole width.
    glm::vec2 size = (hi - lo) + sizeDelta;
    glm::vec2 pivotAt = lo + (hi - lo) * pivot + position;

    // Only the rotation about z matters on a canvas. Most UI objects are not rotated: their angle is 0
    // without the trigonometry (the same cosine and sine, exactly).
    const glm::quat& q = t.localRotation();
    float c = 1, s = 0;
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1) {
        glm::vec3 xAxis = q * glm::vec3(1, 0, 0);
        float angle = std::atan2(xAxis.y, xAxis.x);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    glm::vec2 scale(t.localScale().x, t.localScale().y);

    Node n;
    // The parent's matrix stands on the left, so a point is scaled and rotated about the child's
    // own pivot before the parent's placement applies.
    n.toCanvas = parent.toCanvas * Affine(pivotAt, c, s, scale);
    n.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return n;
}

Canvas* UiLayout::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Climbs to the top without stopping at a match, so an outer canvas replaces a nested one.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

UiLayout::Node UiLayout::Of(const GameObject& object, int screenWidth, int screenHeight) {
    std::vector<const GameObject*> chain;  // object up to (excluding) the root canvas object
    Canvas* root = RootCanvasOf(object);
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The root canvas object is left out because CanvasRoot already lays it out; passing it to
        // Child as well would apply its transform on top.
        if (root && &t->gameObject() == &root->gameObject()) break;
        chain.push_back(&t->gameObject());
    }
    Node n;
    if (root) {
        n = CanvasRoot(*root, screenWidth, screenHeight);
    } else {
        n.local = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) n = Child(n, **it);
    return n;
}

UiRect UiLayout::Bounds(const Node& node) {
    const UiRect& r = node.local;
    // All four corners are needed: under rotation any of them can be the extreme one.
    glm::vec2 c[4] = {Apply(node.toCanvas, r.min()), Apply(node.toCanvas, {r.x + r.width, r.y}),
                      Apply(node.toCanvas, r.max()), Apply(node.toCanvas, {r.x, r.y + r.height})};
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<glm::vec2> UiLayout::ToLocal(const Node& node, glm::vec2 canvasPoint) {
    // A zero scale on the node or an ancestor makes the matrix singular, and inverting it would
    // divide by zero.
    if (std::abs(glm::determinant(node.toCanvas)) < 1e-12f) return std::nullopt;
    return Apply(glm::inverse(node.toCanvas), canvasPoint);
}

bool UiLayout::Contains(const Node& node, glm::vec2 canvasPoint) {
    auto local = ToLocal(node, canvasPoint);
    return local && node.local.Contains(*local);
}

}  // namespace eng
