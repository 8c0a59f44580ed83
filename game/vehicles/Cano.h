#pragma once
// Cano: the canoe (VehicleId 4). Its path follower stands still at every section zone; on lakes and seas
// the controller's lake launch carries it across. Rocks do not touch it.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveController;
class SetSpeed;

class Cano : public eng::Component {
public:
    static constexpr float kBlockRejoin = 1.1f;
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 7.0f};

    eng::Handle<MoveController> Player;
    eng::Handle<::sb::SetSpeed> SetSpeed;
    int idPath = 0;  // topography of the last section zone

    // On the blocked sections a transformation into the canoe or the kayak leaves the racer waiting for
    // another vehicle.
    static bool BlockedAtTransformation(int id);

    // The canoe's part of a transformation into it.
    void ProccessCano();

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace sb
