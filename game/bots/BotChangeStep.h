#pragma once
// BotChangeStep: what a bot does right after it has changed into a wheeled vehicle or a boat, one row per
// vehicle (car and drilling machine, armoured car and snow vehicle, bike, canoe and kayak). Bots runs the
// step from the row of its new vehicle: stand blocked where the vehicle cannot pass, else take its speed.
#include "game/core/Terrain.h"

namespace sb {

struct BotChangeStep {
    // Takes the vehicle's speed before anything else (the bike), even where it then stands.
    bool speedFirst = false;
    // Takes the vehicle's speed where it does not stand (the boats leave it at 0).
    bool takesSpeed = true;
    // A bot already blocked on one of these sections rejoins its path (the bike gets round the block).
    Terrain::Set rejoinsWhenBlocked{};
    // Sections where it stands at once: follower paused, checkCar.
    Terrain::Set standsAtOnce{};
    // Standing also sets the speed to 0 (the car and the drilling machine keep theirs).
    bool stopsWhenStanding = true;
    // Sections where it stands a second after the change if the bot is on one then (the follower runs on).
    Terrain::Set standsAfterASecond{};

    static constexpr float kRejoinDelay = 1.1f;
    static constexpr float kSecondLook = 1.0f;

    static const BotChangeStep kCar;         // also the drilling machine
    static const BotChangeStep kArmoredCar;  // also the snow vehicle
    static const BotChangeStep kBike;
    static const BotChangeStep kBoat;  // the canoe and the kayak
    // The row of a vehicle; nullptr for the runner, the helicopter and the paraglider, which have steps of
    // their own.
    static const BotChangeStep* Of(int vehicle);
};

}  // namespace sb
