#pragma once
// TrackHooks: what the game adds to track objects that the content layer builds but does not define
// (the rock's behaviour lives with the vehicles). A plain record of optional callbacks.
#include <functional>
#include <vector>

namespace eng {
class GameObject;
class RigidBody;
}  // namespace eng

namespace sb {

struct TrackHooks {
    // Called for every rock: `zone` is the "Rock" trigger in front of it (the object that should carry the
    // rock's component), `rock` the intact rock, `pieces` its fragments (kinematic bodies until it
    // breaks), `inWater` whether it stands in a lake or sea.
    std::function<void(eng::GameObject& zone, eng::GameObject& rock,
                       const std::vector<eng::RigidBody*>& pieces, bool inWater)>
        onRock;
};

}  // namespace sb
