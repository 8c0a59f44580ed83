#include "engine/path/WaypointPath.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/internal/TransformWatcher.h"

namespace eng {

// The running maximum of the waypoints' z, and the waypoints it was read from, each watched so that a
// move of one (or of an ancestor) marks it stale.
struct WaypointPath::ZIndex final : TransformWatcher {
    ~ZIndex() { Unwatch(); }
    void TransformMoved(const Transform&) override { stale = true; }
    void Unwatch() {
        for (const auto& h : watched)
            if (GameObject* o = h.get(); o && o->transform().watcher(Transform::kPathWatcher) == this)
                o->transform().SetWatcher(nullptr, Transform::kPathWatcher);
        watched.clear();
    }

    std::vector<Handle<GameObject>> watched;
    std::vector<float> maxZ;  // maxZ[i]: the largest z of waypoints 1 .. i (maxZ[0] is not read)
    uint64_t hierarchy = 0;
    bool stale = true;
    bool complete = false;  // every waypoint is watched, so maxZ answers while it is not stale
};

WaypointPath::WaypointPath() : zIndex_(std::make_unique<ZIndex>()) {}
WaypointPath::~WaypointPath() = default;

void WaypointPath::SetWaypoints(const std::vector<Transform*>& waypoints) {
    explicit_.clear();
    for (auto* t : waypoints)
        if (t) explicit_.emplace_back(&t->gameObject());
    useChildren_ = false;
    zIndex_->stale = true;
}

void WaypointPath::UseChildren() {
    explicit_.clear();
    useChildren_ = true;
    zIndex_->stale = true;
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
        const Transform& t = transform();
        const auto& children = t.children();
        if (index >= 0 && index < static_cast<int>(children.size()))
            return children[static_cast<size_t>(index)]->position();
        return t.position();
    }
    const auto& list = LiveExplicit();
    if (index < 0 || index >= static_cast<int>(list.size())) return transform().position();
    return list[static_cast<size_t>(index)]->transform().position();
}

bool WaypointPath::ZIndexReady() const {
    ZIndex& zi = *zIndex_;
    const int n = Count();
    if (!zi.stale && zi.hierarchy == Transform::hierarchyVersion() && static_cast<int>(zi.maxZ.size()) == n)
        return zi.complete;
    zi.Unwatch();
    zi.maxZ.assign(static_cast<size_t>(n), -std::numeric_limits<float>::infinity());
    zi.hierarchy = Transform::hierarchyVersion();
    zi.stale = false;
    zi.complete = true;
    float highest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const Transform* t =
            useChildren_ ? transform().GetChild(i) : &explicit_[static_cast<size_t>(i)]->transform();
        if (const TransformWatcher* w = t->watcher(Transform::kPathWatcher); w && w != &zi) {
            zi.complete = false;  // another path hears this one's moves: no index
            break;
        }
        t->SetWatcher(&zi, Transform::kPathWatcher);
        zi.watched.emplace_back(&t->gameObject());
        (void)t->changeStamp();  // a read stamp is what makes the next move heard
        if (i > 0) highest = std::max(highest, t->position().z);
        zi.maxZ[static_cast<size_t>(i)] = highest;
    }
    if (!zi.complete) zi.Unwatch();
    return zi.complete;
}

int WaypointPath::FirstAbove(float z) const {
    if (ZIndexReady()) {
        const auto& m = zIndex_->maxZ;
        if (m.size() < 2) return static_cast<int>(m.size());  // no waypoint after the first
        return static_cast<int>(std::upper_bound(m.begin() + 1, m.end(), z) - m.begin());
    }
    const int n = Count();
    for (int i = 1; i < n; ++i)
        if (z < Point(i).z) return i;
    return n;
}

std::vector<glm::vec3> WaypointPath::Points() const {
    std::vector<glm::vec3> out;
    int n = Count();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(Point(i));
    return out;
}

}  // namespace eng
