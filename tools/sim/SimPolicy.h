#pragma once
// SimPolicy: how the simulated player uses the vehicle buttons. "best" takes, on each stretch of the track,
// the vehicle of the quickest way home (RoutePlan: the offered vehicles and the one it is in while it keeps
// it; a vehicle stopped by a rock counts as standing there), changing just before the stretch when that
// vehicle can already go on to it from where it is, and never in mid-air or coming down a step but to leave
// the helicopter; "random"
// takes a random offered vehicle 0.5 to 1.5 s into each section and draws again when it has not moved on
// for 4 s, waiting to land before it changes;
// "chaos" presses random offered buttons at random moments, and on purpose in the air, mid-change, mid
// knock-back, on water and in the last metres, at times in bursts; "none" stays on foot; "script:FILE"
// presses what the script says (SimScript).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "tools/sim/PlayerPhase.h"

namespace sb {
struct LevelSection;
}

namespace sb::sim {

// What the player sees and has at one frame of the race.
struct PlayerView {
    double t = 0;                                         // seconds since the race start
    float z = 0;                                          // the racer's position along the track
    int section = -1;                                     // the level section the racer is over (by z)
    const std::vector<LevelSection>* sections = nullptr;  // the whole track, in order
    const LevelSection* sectionData = nullptr;
    const LevelSection* nextSectionData = nullptr;  // the one after it; nullptr after the last
    float toNextSection = 0;                        // distance along z to the next section's start
    float intoSection = 0;                          // distance along z from `section`'s start
    float toFinish = 0;                             // distance along z to the finish line
    float speed = 0;                                // the racer's path speed
    PlayerPhase phase = PlayerPhase::OnPath;
    bool airborne = false;               // jumping, gliding or flying off its path
    bool onItsPath = false;              // its follower carries it along its path, on the ground
    bool comingDown = false;             // going down a step, or off a ramp, more than 3 above the ground
    bool enteredSection = false;         // `section` was entered this frame
    std::string vehicle;                 // the current vehicle label
    std::array<std::string, 3> buttons;  // labels of buttons 1..3; "" when a button gives none
    bool finished = false;               // the racer has crossed the finish line
};

class SimPolicy {
public:
    // Speed of a VehicleId on a topography as the player's racer gets it: the game's speed table with the
    // upgrade bonus where the racer gets one.
    using SpeedOf = std::function<int(int vehicle, int topography)>;

    virtual ~SimPolicy() = default;
    const std::string& name() const { return name_; }

    // Called once the level's buttons are known; throws SimError for a script that names a vehicle the
    // level does not offer.
    virtual void Prepare(const std::array<std::string, 3>& buttons, SpeedOf speedOf) {
        (void)buttons;
        speedOf_ = std::move(speedOf);
    }
    // The button (1..3) the player wants to press now, or 0. Asked every frame.
    virtual int Choose(const PlayerView& view) = 0;
    // The press of `button` reached the game.
    virtual void Pressed(int button) { (void)button; }
    // Whether a press should wait until a change is accepted (no point pressing during the cool-down).
    virtual bool WaitsForCoolDown() const { return true; }
    // Seconds a player that presses at random gets to finish once the race's time is up, playing from then on
    // as a good player would (CalmDown): a stream of wrong presses can keep a racer slow for ever without
    // leaving it stuck, and what the race must show is that some presses still bring it home. 0: none.
    virtual double CalmGrace() const { return 0; }
    virtual void CalmDown() {}
    // Seconds into a rewarded video of `length` seconds at which the player closes it: at or past its length
    // the video is watched to its end (and pays out), earlier it is closed unpaid.
    virtual double WatchVideoFor(double length) { return length; }

    // "best", "random", "chaos", "none" or "script:FILE"; throws SimError for anything else or a bad script.
    static std::unique_ptr<SimPolicy> Make(const std::string& name, uint64_t seed);

protected:
    std::string name_;
    SpeedOf speedOf_;
};

// The VehicleId a label stands for (its last character), or -1.
int VehicleOfLabel(const std::string& label);

}  // namespace sb::sim
