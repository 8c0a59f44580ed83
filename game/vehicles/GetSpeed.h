#pragma once
// GetSpeed: the player's speed lookup (base speed of the saved vehicle on the saved topography plus a tenth
// per bought upgrade) and the rejoin of the waypoint path at the nearest marker ahead.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class PathFollower;
class RigidBody;
}  // namespace eng

namespace sb {

class InforPlayer;
struct STO_InforVehiclePlayer;

class GetSpeed : public eng::Component {
public:
    // Markers are searched within this radius and chosen only nearer than kMaxMarkerDistance, more than
    // kMinAhead in front (greater z).
    static constexpr float kSearchRadius = 200.0f;
    static constexpr float kMaxMarkerDistance = 100.0f;
    static constexpr float kMinAhead = 2.0f;
    // How long a restart refused during the 1 s block may wait for the racer to stand still.
    static constexpr double kRefusedWait = 3.0;

    eng::Handle<::sb::InforPlayer> InforPlayer;   // base speeds
    eng::Handle<eng::RigidBody> rb;               // made non-kinematic before a restart
    eng::Handle<eng::PathFollower> sm;            // restarted by MoveToNextPoint
    std::shared_ptr<STO_InforVehiclePlayer> STO;  // upgrade levels; none reads as level 0
    bool IsMove = false;                          // a restart happened less than 1 s ago
    int CurrentPoint = 0;                         // waypoint index of the last restart

    // Speed of the saved vehicle (or of NewVehicle) on the saved topography, upgrade bonus truncated.
    int GetSpeedVeheicle() const;
    int GetSpeedVeheicle(int NewVehicle) const;
    // Flight speed of the helicopter manoeuvres: on-foot base speed of topography `path` plus the
    // helicopter's upgrade bonus, fraction kept.
    float getSpeedVehicle(int path) const;

    // The nearest marker ahead on the layers of the mask `layer`, or nullptr.
    eng::GameObject* NextPointPos(int layer) const;
    // The waypoint index in a marker's name ("W12.x" gives 12); -1, with a logged content error, when the
    // name does not have that form.
    int NextPointIndex(const eng::GameObject& target) const;
    // Rejoins the path at the nearest marker ahead, one frame later; ac runs after the follower restarted.
    // False when refused: no marker ahead, no speed here, the helicopter, or a restart under 1 s ago.
    bool MoveToNextPoint(int layer, std::function<void()> ac);
    // Something else takes the racer off its path now (a lake crossing starts): a restart still to come
    // (at the end of this frame, or a refused one waiting) is dropped. Left to run, it would start the
    // follower under the crossing, and the follower would take the racer back along its path as soon as
    // its vehicle gets a speed.
    void DropRestart();

    // Base speed and upgrade level lookups, shared with the tests.
    int BaseSpeed(int vehicle, int topography) const;
    int UpgradeLevel(int vehicle) const;
    // A tenth per upgrade level: asked of the upgrade screen (UpdateVehicle) when it holds the same levels,
    // read from STO where the race has no upgrade screen.
    float UpgradeFactor(int vehicle) const;

private:
    // A restart asked while IsMove blocks it. Dropped if the racer is moving by the time the block ends;
    // made then if it still stands (a jump that lands within 1 s of the last restart would otherwise leave
    // the racer standing for good).
    bool refused_ = false;
    int refusedLayer_ = 0;
    std::function<void()> refusedAc_;
    int restarts_ = 0;  // counts restarts asked for and dropped: a pending one runs only if it is the last

    eng::Routine ClearMoveAfter(float seconds);
    eng::Routine RestartAtEndOfFrame(int restart, std::function<void()> ac);
};

}  // namespace sb
