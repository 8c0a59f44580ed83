#pragma once
// GroundTraits: how one ground vehicle differs from the others, one row per vehicle (car, armoured car,
// bike, snow vehicle, drilling machine). GroundVehicle reads its row; everything not in the row the five
// vehicles do alike.
#include <glm/glm.hpp>

#include "game/core/Terrain.h"

namespace sb {

struct GroundTraits {
    // The sections no wheels pass.
    static constexpr Terrain::Set kWheelsBlocked{Terrain::Stairs, Terrain::Chasm, Terrain::Cliff,
                                                 Terrain::Stones, Terrain::Trail, Terrain::Wall};

    // How the vehicle jumps at a ramp or a respawn zone.
    enum class Jump {
        Plain,            // towards the racer's position + the offset
        Parading,         // StartParading with the offset: the fly flag comes back 0.2 s later
        HoldingRotation,  // as Plain with every rotation axis held; the vehicle's locks come back 0.5 s later
    };
    // What a rock zone does to it.
    enum class Rock {
        StopFollower,  // marks the racer (isRock) and stops the follower; a speed tween still running goes on
        StopSpeed,     // stops with every speed change cancelled, then marks the racer
        StopUnmarked,  // logs the rock and stops, without marking the racer
        Break,         // breaks the rock, retires its zone and drives on at its speed
    };
    // The speed it reads when it enters a section it can pass.
    enum class SectionSpeed {
        Now,    // the looked-up speed, at once
        Snow,   // the controller's snow-vehicle lookup (the same value), at once
        Eased,  // the looked-up speed, eased in over 0.1 s
    };
    // A transformation into it while the racer waits at a block.
    enum class Release {
        PauseAndRejoin,  // on the road: pause, then rejoin the path 1.1 s later
        Rejoin,          // on the road: rejoin the path 1.1 s later, the wait cleared at once
        OnFreeSections,  // on the sections of freeAtTransformation: rejoin at once
    };

    // The defaults are the car's; the other vehicles' rows give what differs from it.
    Terrain::Set blockedOnEntry = kWheelsBlocked;  // a section zone of these stops it until another vehicle
    // A transformation into it on these leaves it waiting.
    Terrain::Set blockedAtTransformation{Terrain::Stairs, Terrain::Cliff, Terrain::Stones, Terrain::Trail};
    Terrain::Set freeAtTransformation{};  // Release::OnFreeSections only
    bool stopsWhenBlocked = true;         // speed 0 before the block
    // A ramp, a block or a lake ends the section zone's handling: no looked-up speed after it (the car
    // keeps its speed over a jump).
    bool idStepEnds = true;
    int lakeSpeed = 10;  // a fixed speed on lakes whatever the speed table says; 0: none
    SectionSpeed sectionSpeed = SectionSpeed::Now;
    Jump jump = Jump::Plain;
    float jumpPower = 2.0f;
    float jumpTime = 0.6f;
    glm::vec3 rampJump{0.0f, 5.0f, 20.0f};
    glm::vec3 respawnJump{0.0f, -1.0f, 15.0f};
    bool rampFiresOnce = false;     // the ramp's zone is retired ("None") before the jump
    bool respawnFiresOnce = false;  // the respawn zone is retired after the jump
    // The trails show on snow only: section zones, landing lines and transformations switch them, and
    // a landing line is read for its section instead of its final "1".
    bool trailsOnSnow = false;
    bool landsOnLine = false;       // no wheels of its own: a landing line met in the air ends a jump
    bool locksOnBlockLine = false;  // a landing line ending in "1" also locks the rotation axes y and z
    Rock rock = Rock::StopFollower;
    Release release = Release::PauseAndRejoin;
    // A transformation out of the helicopter sets the speed; else the landing does.
    bool speedAfterHelicopter = true;

    static const GroundTraits kCar;
    static const GroundTraits kArmoredCar;
    static const GroundTraits kBike;
    static const GroundTraits kSnowVehicle;
    static const GroundTraits kDrilling;
};

}  // namespace sb
