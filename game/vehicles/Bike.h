#pragma once
// Bike: the bike (VehicleId 6). Passes narrow trails, jumps low and long at ramps with its rotation held,
// and shows its trail only on snow.
#include <glm/glm.hpp>

#include "game/core/Terrain.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Bike : public GroundVehicle {
public:
    static constexpr float kBlockRejoin = 1.1f;
    static constexpr float kJumpPower = 0.5f;
    static constexpr float kJumpTime = 0.8f;
    static constexpr float kRotaDelay = 0.5f;
    static constexpr int kTrailTopography = Terrain::Snow;
    inline static const glm::vec3 kRampJump{0.0f, 4.0f, 10.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, 0.0f, 5.0f};

    eng::Handle<eng::GameObject> trail;  // shown only on snow

    static bool BlockedOnEntry(int id);
    static bool BlockedAtTransformation(int id);
    static bool FreeAtTransformation(int id);

    void SetWayPoint(eng::GameObject& other) override;
    void SetLine(eng::GameObject& other) override;
    void SetRespawn(eng::GameObject& other) override;
    void SetRock(eng::GameObject& other) override;
    // The jump to the world point a; the locks of the bike come back 0.5 s later (SetRota).
    void AddForceForCar(const glm::vec3& a);
    // The bike's part of a transformation into it.
    void ProccessBike();

private:
    void ShowTrail(bool show) const;
};

}  // namespace sb
