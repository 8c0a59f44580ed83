#pragma once
// RoutePlan: the quickest choice of vehicles from where the player is to the finish line, as a good player
// would plan it: the track cut into stretches (the sections, and around each rock the few units where only
// the vehicles that pass rocks move), and for each stretch the vehicle that brings the player home soonest.
// It counts what the speed table alone does not say: the helicopter cruises at a fixed speed over any
// ground once it has taken off, the paraglider's ramp glide carries it over the start of the landing
// section, and the vehicle the player starts in stays only while it is kept (it may have no button).
#include <functional>
#include <vector>

namespace sb {
struct LevelSection;
}

namespace sb::sim {

class RoutePlan {
public:
    // The speed a vehicle gets on a topography, as the player's racer gets it (upgrades counted).
    using SpeedOf = std::function<int(int vehicle, int topography)>;

    // Part of a section, from `from` to `to` (distances from its start).
    struct Stretch {
        int section = 0;
        float from = 0, to = 0;
        bool rock = false;  // the units before a rock, where a rock stops all but a few vehicles
        float rockAt = 0;   // ... and that rock (a distance from the section's start)
    };
    // The vehicle for the stretch the player is in and for the one after it (-1 after the last).
    struct Choice {
        int here = -1;
        int next = -1;
    };

    static constexpr float kCruise = 20.0f;  // the helicopter's flight once it has taken off
    static constexpr float kClimb = 10.0f;   // ... and its climb up a wall
    // A rock stops a racer up to this far before it: its zone ends 3 before it, and a vehicle's front
    // reaches about 4 ahead of the racer.
    static constexpr float kRockStop = 8.0f;
    static constexpr float kRockStretch = 0.5f;  // the least length of a rock's stretch
    static constexpr float kChange = 0.05f;      // a change: the racer runs on during the clip
    static constexpr float kTakeOff = 0.8f;      // the helicopter's first leg, slower than its cruise
    static constexpr float kLanding = 0.5f;      // coming down after it and rejoining the path
    static constexpr float kStanding = 1000.0f;  // seconds a stretch takes a vehicle that cannot move there

    // `offered`: the VehicleIds of the level's buttons.
    RoutePlan(const std::vector<LevelSection>& sections, SpeedOf speedOf, std::vector<int> offered);

    const Stretch& stretch(int k) const { return stretches_[static_cast<size_t>(k)]; }
    int StretchCount() const { return static_cast<int>(stretches_.size()); }
    // The stretch at `into` from the start of `section`.
    int StretchAt(int section, float into) const;
    // Speed of `vehicle` over stretch k as the plan counts it (0: it stands there).
    float SpeedOn(int vehicle, int k) const;
    // The best vehicles for stretch k, of which `left` is still to go, and for the next one, for a player
    // now in `current`, which goes at `currentSpeed` here if that is more than the plan counts (the game
    // may give more: a section zone it flew over leaves it the speed of the one before).
    Choice Best(int k, float left, int current, float currentSpeed = 0) const;

private:
    // Seconds `vehicle` takes over stretch k (`length` of it), having come in `before`.
    float Time(int k, float length, int vehicle, int before, float speed) const;
    float Penalty(int from, int to) const;

    const std::vector<LevelSection>& sections_;
    SpeedOf speedOf_;
    std::vector<int> offered_;
    std::vector<Stretch> stretches_;
};

}  // namespace sb::sim
