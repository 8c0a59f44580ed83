#include "engine/path/WaypointPath.h"

#include "engine/scene/GameObject.h"

namespace eng {

void WaypointPath::SetWaypoints(const std::vector<Transform*>& waypoints) {
    explicit_.clear();
    for (auto* t : waypoints)
        if (t) explicit_.emplace_back(&t->gameObject());
    useChildren_ = false;
}

void WaypointPath::UseChildren() {
    explicit_.clear();
    useChildren_ = true;
}

const std::vector<Handle<GameObject>>& WaypointPath::LiveExplicit() const {
    std::erase_if(explicit_, [](const Handle<GameObject>& h) { return !h; });
    return explicit_;
}

int WaypointPath::Count() const {
    return useChildren_ ? transform().childCount() : static_cast<int>(LiveExplicit().size());
}

glm::vec3 WaypointPath::Point(int index) const {
    if (useChildren_) {
        if (Transform* c = transform().GetChild(index)) return c->position();
        return transform().position();
    }
    const auto& list = LiveExplicit();
    if (index < 0 || index >= static_cast<int>(list.size())) return transform().position();
    return list[static_cast<size_t>(index)]->transform().position();
}

std::vector<glm::vec3> WaypointPath::Points() const {
    std::vector<glm::vec3> out;
    int n = Count();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(Point(i));
    return out;
}

}  // namespace eng
