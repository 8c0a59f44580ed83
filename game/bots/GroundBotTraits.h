#pragma once
// GroundBotTraits: how one ground vehicle of a bot differs from the bot's car, one row per vehicle (car,
// armoured car, bike, snow vehicle, drilling machine). GroundBot reads its row.
#include <glm/glm.hpp>

#include "game/core/Terrain.h"

namespace sb {

struct GroundBotTraits {
    // The speed it takes on a section it can pass, after SetTopoAndBot.
    enum class PassSpeed {
        Kept,    // the one SetTopoAndBot set
        Now,     // SetSpeedNow of the looked-up speed
        Eased,   // the looked-up speed, eased in over 0.1 s
        BotNow,  // SetSpeedBotNow of the looked-up speed
    };
    // When a jump raises the bot's fly flag.
    enum class FlyFlag {
        Delayed,         // SetCheckFly after flyFlagAfter seconds
        Routine,         // SetCheckFly from a routine that waits flyFlagAfter seconds
        AtOnceAndLater,  // the flag alone, at once and again after flyFlagAfter seconds
    };
    // What a rock zone does to it.
    enum class Rock {
        StopThenChoose,  // stops, then marks the bot (which chooses again)
        ChooseThenStop,  // marks the bot, then stops
        Break,           // breaks the rock and goes on
    };

    // The defaults are the car's; the other vehicles' rows give what differs from it.
    Terrain::Set blocked{Terrain::Stairs, Terrain::Chasm, Terrain::Cliff,
                         Terrain::Stones, Terrain::Trail, Terrain::Wall};  // checkCar, speed 0
    PassSpeed passSpeed = PassSpeed::Kept;
    glm::vec3 rampJump{0.0f, 5.0f, 20.0f};
    glm::vec3 respawnJump{0.0f, 0.0f, 15.0f};
    float jumpHeight = 2.0f;
    float jumpTime = 0.6f;
    bool locksBeforeJump = false;  // levels and locks every rotation axis first
    FlyFlag flyFlag = FlyFlag::Delayed;
    float flyFlagAfter = 0.5f;
    bool rampFiresOnce = false;  // the ramp's zone is retired ("None") after the jump
    Rock rock = Rock::StopThenChoose;

    static const GroundBotTraits kCar;
    static const GroundBotTraits kArmoredCar;
    static const GroundBotTraits kBike;
    static const GroundBotTraits kSnowVehicle;
    static const GroundBotTraits kDrilling;
};

}  // namespace sb
