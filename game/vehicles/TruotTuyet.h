#pragma once
// TruotTuyet: the snow vehicle (VehicleId 7). Built like the car; leaves two trails on snow and, unlike
// the other ground vehicles, stops at a rock without marking the racer as stopped by it.
#include <array>
#include <glm/glm.hpp>

#include "game/core/Terrain.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class TruotTuyet : public GroundVehicle {
public:
    static constexpr float kBlockRejoin = 1.1f;
    static constexpr float kJumpPower = 2.0f;
    static constexpr float kJumpTime = 0.6f;
    static constexpr float kRotaDelay = 0.5f;
    static constexpr int kTrailTopography = Terrain::Snow;
    inline static const glm::vec3 kRampJump{0.0f, 3.0f, 15.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, 0.0f, 10.0f};

    std::array<eng::Handle<eng::GameObject>, 2> trails;  // shown only on snow

    static bool BlockedOnEntry(int id);
    static bool BlockedAtTransformation(int id);

    void SetWayPoint(eng::GameObject& other) override;
    void SetLine(eng::GameObject& other) override;
    void SetRespawn(eng::GameObject& other) override;
    void SetRock(eng::GameObject& other) override;
    void AddForceForCar(const glm::vec3& a);
    void SetTrails(bool status);
    // The snow vehicle's part of a transformation into it.
    void ProccessSnow();
};

}  // namespace sb
