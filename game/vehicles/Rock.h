#pragma once
// Rock: a rock obstacle, on its "Rock" trigger zone. Breaking it hides the intact rock, frees its fragments
// with random impulses, plays the land or water rock sound and retags the zone "None" for good.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RigidBody;
}

namespace sb {

class Rock : public eng::Component {
public:
    static constexpr float kUpImpulse = 10.0f;
    static constexpr int kSideMin = -10, kSideMax = 10;        // x of an impulse: kSideMin <= x < kSideMax
    static constexpr int kForwardMin = -15, kForwardMax = 25;  // z: kForwardMin <= z < kForwardMax
    static constexpr float kSoundVolume = 0.3f;

    std::vector<eng::Handle<eng::RigidBody>> RockChildsBody;  // fragments, kinematic until the rock breaks
    eng::Handle<eng::GameObject> RockParent;                  // the intact rock
    bool IsWater = false;                                     // chooses the second rock sound

    void DestroyRock();

    // Puts a Rock on a rock's trigger zone (the track's rock hook): `rock` the intact rock, `pieces` its
    // fragments, `inWater` whether it stands in a lake or sea.
    static Rock& Attach(eng::GameObject& zone, eng::GameObject& rock,
                        const std::vector<eng::RigidBody*>& pieces, bool inWater);
};

}  // namespace sb
