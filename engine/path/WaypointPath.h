#pragma once
// WaypointPath: an ordered list of waypoints in world space, read live from scene objects. A component;
// owned by its GameObject. It holds weak references to its waypoint objects and owns nothing else.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;

class WaypointPath : public Component {
public:
    // By default the waypoints are the object's direct children, in child order. Setting an explicit
    // list replaces that; destroyed waypoint objects drop out of it.
    void SetWaypoints(const std::vector<Transform*>& waypoints);
    void UseChildren();
    bool usesChildren() const { return useChildren_; }

    int Count() const;
    // World position of waypoint `index` (0 .. Count() - 1); out of range gives the object's position.
    glm::vec3 Point(int index) const;
    std::vector<glm::vec3> Points() const;

private:
    // Explicit waypoints still alive; a destroyed one is forgotten on the next call.
    const std::vector<Handle<GameObject>>& LiveExplicit() const;

    bool useChildren_ = true;
    mutable std::vector<Handle<GameObject>> explicit_;
};

}  // namespace eng
