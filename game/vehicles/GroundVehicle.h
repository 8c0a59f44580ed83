#pragma once
// GroundVehicle: the behaviour of the vehicles that drive on the track (car, armoured car, bike, snow
// vehicle, drilling machine). They react to the same five zones the same way, told once here; what
// differs between them is their row of GroundTraits, which each named vehicle type hands over.
#include <glm/glm.hpp>

#include "game/vehicles/GroundTraits.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

class GroundVehicle : public VehicleComponent {
public:
    static constexpr float kBlockRejoin = 1.1f;   // a block's rejoin, once the racer may go on
    static constexpr float kRotaDelay = 0.5f;     // a jump holding the rotation gives it back after this
    static constexpr float kFlyFlagAfter = 0.2f;  // the parading jump's fly flag
    static constexpr float kSectionEase = 0.1f;   // SectionSpeed::Eased
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 7.0f};

    explicit GroundVehicle(const GroundTraits& traits) : traits_(traits) {}

    const GroundTraits& Traits() const { return traits_; }

    // "WayPoint": the section zone: jump at a ramp, stop at a blocked section, else take its speed.
    void SetWayPoint(eng::GameObject& other);
    // "line": a landing line.
    void SetLine(eng::GameObject& other);
    // "Respawn": the hop forward.
    void SetRespawn(eng::GameObject& other);
    // "balloon": the balloon bursts in front of the vehicle, with its sound, and is gone.
    void SetBalloon(eng::GameObject& other);
    // "Rock": what a rock does to this vehicle (GroundTraits::Rock).
    void SetRock(eng::GameObject& other);
    // The jump towards a: a world point, or an offset from the racer for the parading jump.
    void AddForceForCar(const glm::vec3& a);
    // The locks of the saved vehicle, as after a transformation.
    void SetRota();

    void Awake() override;

protected:
    void FillActions() final;
    // The vehicle's part of a transformation into it, on topography t.
    void ProccessGround(int t);
    // Shows or hides the vehicle's trails (only the vehicles whose row has trailsOnSnow have any).
    virtual void SetTrails(bool status) { (void)status; }

private:
    // Where a jump with this offset goes: the offset itself for the parading jump, else from the racer.
    glm::vec3 JumpTarget(const glm::vec3& offset) const;
    void Block(MoveController& m, ::sb::SetSpeed& s) const;

    const GroundTraits& traits_;
};

}  // namespace sb
