/*
 * Turns a renderer's position into a sorting order on a timer. Start sorts once and may then
 * disable the component, which ends the LateUpdate calls; otherwise each late update counts the
 * timer down. When it runs out, a point is picked on the bounds or the pivot, and one of its
 * coordinates goes through OrderFor.
 */
#include "game/ui/LayerSorter.h"

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace sb {

void LayerSorter::Awake() {
    if (!_renderer) _renderer = GetComponent<eng::MeshRenderer>();
}

void LayerSorter::Start() {
    UpdateSortOrder();
    if (_runOnlyOnce) setEnabled(false);
}

void LayerSorter::LateUpdate() { UpdateSortOrder(); }

int LayerSorter::OrderFor(float v) const {
    // With the defaults, v = 3.7 gives 2 - 3.7 = -1.7, cut to -1. Orders between -1 and 1 all
    // become 0.
    return static_cast<int>(static_cast<float>(_originOrder) - v / _precision + static_cast<float>(_offset));
}

void LayerSorter::UpdateSortOrder() {
    _timeLeft -= engine().time().deltaTime();
    if (_timeLeft > 0) return;
    // Restarts the full period, dropping any overshoot, even when there is no renderer to sort.
    _timeLeft = _updateFrequency;
    eng::MeshRenderer* renderer = _renderer.get();
    if (!renderer) return;

    const eng::Bounds b = renderer->bounds();
    glm::vec2 point;
    switch (_sortingSelector) {
        case SortingOrigin::Bottom:
            point = {b.center.x, b.center.y - b.extents.y};
            break;
        case SortingOrigin::Top:
            point = {b.center.x, b.center.y + b.extents.y};
            break;
        case SortingOrigin::Left:
            point = {b.center.x - b.extents.x, b.center.y};
            break;
        case SortingOrigin::Right:
            point = {b.center.x + b.extents.x, b.center.y};
            break;
        default: {
            const glm::vec3 p = transform().position();
            point = {p.x, p.y};
            break;
        }
    }
    const int order = OrderFor(_sortingAxis == SortingAxis::Y ? point.y : point.x);
    renderer->sortingOrder = order;
    if (isCanvas)
        if (eng::Canvas* c = canvas.get()) c->sortingOrder = order;
}

}  // namespace sb
