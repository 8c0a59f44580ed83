#pragma once
// RacerWatchdog: the bounded way out of every racer phase, shared by the player and the bots. On the
// racer's root object, it watches the racer each frame and, when a rule fires, logs one line
// ("recovery: <racer> <what> at z <z> (<phase>, topography <t>)") so that content authors see where a
// level needs it:
// - below its path's surface for kBelowTime: put back on its path at the waypoint where it last ran on it
//   or, off its path in the air, last passed over it (else the first one ahead of that with ground);
// - no progress for kStallTime while it should move: rejoin the path ahead; a refused rejoin is retried
//   every kRetryTime; a rejoin that does not get it going is followed by a put-back at the waypoint ahead;
// - a vehicle that cannot move where nobody will change it (a bot out of choices, the player past the
//   buttons in the finish stretch): a vehicle that moves.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/race/RacerPhase.h"

namespace eng {
class WaypointPath;
}

namespace sb {

class WatchedRacer;

class RacerWatchdog : public eng::Component {
public:
    static constexpr float kProgressStep = 1.0f;         // units along z (or up) that count as progress
    static constexpr float kStallTime = 6.0f;            // seconds without progress before a rejoin
    static constexpr float kIdleTime = 1.5f;             // on its path, with a speed, and nothing moves it
    static constexpr float kBlockedStallTime = 12.0f;    // standing blocked: its own choices come first
    static constexpr float kOwnChoiceStallTime = 10.0f;  // a racer that chooses for itself (a bot)
    // Its own choices keep coming (one within kOwnChoiceQuiet): it is left to them up to kOwnChoiceMaxStall.
    static constexpr float kOwnChoiceQuiet = 10.0f;
    static constexpr float kOwnChoiceMaxStall = 30.0f;
    static constexpr float kRetryTime = 0.5f;  // between two tries of a refused rejoin
    static constexpr int kRejoinsBeforePutBack = 3;
    static constexpr int kRefusalsBeforePutBack = 6;
    static constexpr float kBelowDepth = 4.0f;  // this far under the path's surface is under the track
    static constexpr float kBelowTime = 0.5f;
    // A path that comes down (or climbs) more than this many units a unit along z runs through the air.
    static constexpr float kSteepDrop = 2.0f;
    // Put back this often at one place: the next put-back goes kSkipAhead past it.
    static constexpr int kPutBacksBeforeSkip = 3;
    static constexpr float kSkipAhead = 20.0f;
    static constexpr float kBeforeFinish = 5.0f;  // a put-back ahead stays this far before the finish line
    static constexpr float kOnPathHeight = 2.5f;
    static constexpr float kSinkDepth = 0.5f;  // this far under its path's surface, a carried racer is
                                               // sinking  // this close to the path's height is on it
    static constexpr float kFinishStretchWait = 0.5f;

    // The racer watched; it lives on the same object as the watchdog.
    void Watch(eng::Component& racerComponent, WatchedRacer& racer);

    // Recoveries made so far (tests read it).
    int recoveries() const { return recoveries_; }

    void Update() override;

    // The height of `path` at z, between its waypoints (clamped to its ends), and the index of the last
    // waypoint at or before z. For an empty path: 0 and -1.
    static float PathHeightAt(const eng::WaypointPath& path, float z, int* indexBefore = nullptr);

    // The height a racer at z under `path` may stand at: the path's height `surface` there, or the foot of
    // a steep descent or climb of the path (waypoint `before` to the next), where the ground or water is.
    static float FloorUnder(const eng::WaypointPath& path, float z, int before, float surface);

private:
    void Recovered(const char* what, RacerPhase phase);
    void ResetStall();
    // `index`, or the last waypoint of `path` at least kBeforeFinish before the racer's finish line.
    int BeforeFinish(const eng::WaypointPath& path, int index) const;
    // The first waypoint of `path` from `index` on with ground under it (a waypoint over a chasm has none),
    // before the finish; `index` when there is none.
    int GroundFrom(const eng::WaypointPath& path, int index) const;
    // The topography of the section zone last begun on or before waypoint `index` of `path` (section zones
    // sit at their sections' starts, on each lane); the racer's own when no zone is there. A put-back ahead
    // may land past a section's zone, which the racer then never meets: it takes that section's topography.
    int TopographyAt(const eng::WaypointPath& path, int index) const;

    eng::Handle<eng::Component> racerComponent_;
    WatchedRacer* racer_ = nullptr;
    float furthestZ_ = 0.0f;
    float markY_ = 0.0f;
    float still_ = 0.0f;
    float idle_ = 0.0f;
    float below_ = 0.0f;
    float retryIn_ = 0.0f;
    int rejoins_ = 0;
    int refused_ = 0;
    bool tracking_ = false;
    int lastOnPath_ = 0;
    int onPathIndex_ = -1;  // the waypoint before where it last ran on its path, at height onPathY_
    float onPathY_ = 0.0f;
    int lastOnPathTopography_ = 0;  // or kSectionsTopography: passed over in the air
    static constexpr int kSectionsTopography = -1;
    float blockedAtFinish_ = 0.0f;
    int recoveries_ = 0;
    float lastPutBackZ_ = -1e9f;
    int putBacksHere_ = 0;
};

}  // namespace sb
