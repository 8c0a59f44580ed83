#pragma once
// WaypointPath: an ordered list of waypoints in world space, read live from scene objects. A component;
// owned by its GameObject. It holds weak references to its waypoint objects and owns nothing else.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;

class WaypointPath : public Component {
public:
    WaypointPath();
    ~WaypointPath() override;

    // By default the waypoints are the object's direct children, in child order. Setting an explicit
    // list replaces that; destroyed waypoint objects drop out of it.
    void SetWaypoints(const std::vector<Transform*>& waypoints);
    void UseChildren();
    bool usesChildren() const { return useChildren_; }

    int Count() const;
    // World position of waypoint `index` (0 .. Count() - 1); out of range gives the object's position.
    glm::vec3 Point(int index) const;
    std::vector<glm::vec3> Points() const;

    // The first waypoint after the first one whose z is above `z` (Count() when there is none), so that
    // waypoints i - 1 and i bound z on a path that runs along z. A binary search over the running
    // maximum of the waypoints' z, kept while the waypoints stay where they are (they are watched); where
    // one cannot be watched, a walk from the first waypoint.
    int FirstAbove(float z) const;

private:
    struct ZIndex;
    // Whether zIndex_ answers for the waypoints as they are now (built again if it can be).
    bool ZIndexReady() const;

    // Explicit waypoints still alive; a destroyed one is forgotten on the next call.
    const std::vector<Handle<GameObject>>& LiveExplicit() const;

    bool useChildren_ = true;
    mutable std::vector<Handle<GameObject>> explicit_;
    std::unique_ptr<ZIndex> zIndex_;
};

}  // namespace eng
