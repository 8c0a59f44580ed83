#pragma once
// MoveController: the player's racer. It decides which waypoint path its follower runs, pauses and resumes
// it, puts the racer back on its path after it left it, shows the vehicle models and plays the engine
// sound. Vehicle components and the HUD read and write its public flags directly.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/VehicleId.h"
#include "game/player/SetInforvel.h"
#include "game/race/WatchedRacer.h"

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class PathFollower;
class RigidBody;
class Transform;
class WaypointPath;
}  // namespace eng

namespace sb {

class GameController;
class GetSpeed;
class MoveCano;
class MoveParaliding;
class ProccessAxis;
class SetSpeed;
class Vehicle;

class MoveController : public eng::Component, public WatchedRacer {
public:
    static constexpr int kPathSlots = 5;
    static constexpr float kPauseAfterStart = 0.1f;
    static constexpr float kFinishDelay = 2.0f;
    static constexpr float kEngineVolume = 0.3f;
    static constexpr float kRunSpeedAfterWin = 0.85f;
    // Helicopter: the first take-off leg climbs and advances this much; the second flies at a fixed
    // speed; the flight state is taken this long after the take-off starts; the body turns kinematic
    // this long after the change into the helicopter, so that the flight tweens alone carry it.
    inline static const glm::vec3 kTakeOffLeg{0.0f, 9.0f, 9.0f};
    static constexpr float kTakeOffCruise = 20.0f;
    static constexpr float kTakeOffSettle = 0.3f;
    static constexpr float kHelicopterKinematicDelay = 0.2f;
    static constexpr float kClimbDelay = 0.1f;
    // A take-off this far under its path's surface flies from the surface; one this far under a bank
    // within the first leg's reach (plus kTakeOffReach) first climbs straight up to the bank's height.
    static constexpr float kTakeOffBelow = 0.5f;
    static constexpr float kTakeOffReach = 6.0f;
    // A wall's block underfoot is looked for from this far over the feet: more than the tallest wall.
    static constexpr float kWallBlockProbe = 64.0f;
    // Leaving the helicopter: 90 down and 90 forward over 4 s.
    inline static const glm::vec3 kDescent{0.0f, -90.0f, 90.0f};
    static constexpr float kDescentTime = 4.0f;
    // Ground this close under the feet when the helicopter is left counts as landed on.
    static constexpr float kGroundProbe = 0.5f;
    // A glide or descent reaching the ground is looked for from this far over the feet: more than either
    // comes down in one frame.
    static constexpr float kLandProbe = 2.0f;
    // A racer standing where its vehicle cannot move is put back once it has slid back this far.
    // One that drops kHoldDrop under where it stood is falling, and falls on.
    static constexpr float kSlideBack = 0.05f;
    static constexpr float kHoldDrop = 2.5f;
    static constexpr float kRestSpeed = 0.5f;
    // Falling faster than this (off an edge or the end of a jump), a racer that touches the ground stays
    // there.
    static constexpr float kFallSpeed = 10.0f;
    static constexpr float kJumpOverAfter = 0.5f;
    // A jump aimed this far under its path's surface there ends on the surface.
    static constexpr float kJumpIntoGround = 2.5f;
    static constexpr float kMoveSpeed = 40.0f;  // Startmove, units per second
    static constexpr float kLakeStartDelay = 0.3f;
    static constexpr float kLakeReached = 0.5f;  // a lake point this close ahead has been reached
    // Collider sizes: on foot and every other vehicle.
    inline static const glm::vec3 kHumanCollider{2.469063f, 4.0791173f, 1.5f};
    inline static const glm::vec3 kVehicleCollider{2.469063f, 4.0791173f, 7.260551f};
    inline static const glm::vec3 kRaceGravity{0.0f, -50.0f, 0.0f};

    using Action = std::function<void(eng::GameObject&)>;

    eng::Handle<eng::PathFollower> sm;
    eng::Handle<eng::RigidBody> rb;
    std::array<eng::Handle<::sb::Vehicle>, VehicleId::Count> vehicles;  // by VehicleId; only one shown
    bool checkHelicopter = false;            // the helicopter has finished its take-off
    bool checkFly = false;                   // off the path in the air
    bool checkColliderLine = false;          // the helicopter waits to land on a landing line
    int LevelCurrent = 0;                    // template level
    int NewVehicle = 0;                      // VehicleId of the last transformation request
    bool checkCar = false;                   // standing at a section the vehicle cannot pass
    bool ColliderWall = false;               // climbing over a wall
    eng::Transform* TargetFinish = nullptr;  // finish point of the player's lane
    eng::Handle<::sb::GameController> Controller;
    eng::Handle<::sb::ProccessAxis> ProccessAxis;
    eng::Handle<::sb::SetSpeed> SetSpeed;
    bool checkCano = false;                            // carried across a lake
    eng::Handle<::sb::MoveCano> MoveCano;              // the lake mover
    eng::Handle<::sb::MoveParaliding> MoveParaliding;  // the glide mover; isFly: a flight or glide
    bool checkBalloon = false;                         // a balloon knock-back is under way
    int layer = 0;                                     // layer mask of the waypoint markers
    eng::Handle<::sb::GetSpeed> GetSpeed;
    bool isPause = false;     // the controller has paused the follower
    bool IsWin = false;       // the race is over for the player
    bool CheckWin = false;    // the player has crossed the finish line
    glm::vec3 PosCano{0.0f};  // lake point; zero means none
    eng::TweenHandle TweenMove;
    eng::TweenHandle tweenMoveHeliopter1;
    eng::TweenHandle tweenMoveHeliopter2;
    eng::Handle<eng::BoxCollider> Collider;
    eng::Handle<eng::AudioSource> au;      // engine sound
    std::map<std::string, Action> action;  // the controller's own trigger-zone reactions, by tag
    ::sb::SetInforvel SetInforvel;         // the pending transformation
    std::array<eng::WaypointPath*, kPathSlots> pathManagers{};  // slot 0 main path, k + 1 stretch k
    int IdPath = 0;                                             // slot the follower uses now
    bool HelicopterFlyUp = false;
    bool isRock = false;
    bool raceStarted = false;     // released at the start line
    bool isTransforming = false;  // a change is asked for and its clip has not ended yet
    int shownVehicle = 0;         // VehicleId of the model shown (the last change applied)
    int zoneSection = -1;         // section index of the last section zone met (-1: none since a put-back)
    bool passedWin2 = false;      // past the zone before the finish: the buttons are gone

    // What the racer is doing, derived from the flags above in this one place.
    RacerPhase Phase() const override;
    // The watched racer's side (RacerWatchdog).
    std::string RacerName() const override { return "player"; }
    const eng::WaypointPath* MainPath() const override { return pathManagers[0]; }
    int Topography() const override;
    // The helicopter flies on tweens of its own, wherever it is.
    int VehicleSpeedHere() const override {
        return shownVehicle == VehicleId::Helicopter ? 1 : GetSpeedVeheicle();
    }
    bool InFinishStretch() const override { return passedWin2 && !CheckWin; }
    float FinishZ() const override {
        return TargetFinish ? TargetFinish->position().z : std::numeric_limits<float>::infinity();
    }
    bool ChoosesForItself() const override { return false; }
    float SecondsSinceOwnChoice() const override { return 1e9f; }
    bool Rejoin() override;
    void PutBack(int index, int topography) override;
    bool Unblock() override;

    bool CheckHelicopter() const { return checkHelicopter; }
    void CheckHelicopter(bool value) { checkHelicopter = value; }
    bool CheckFly() const { return checkFly; }
    void CheckFly(bool value) { checkFly = value; }

    // Start-up and flow.
    void Continute();
    void PauseGame();
    bool GetPause() const { return isPause; }
    void ResumeGame();
    // Pauses every tween of the racer (flights, jumps, descents, the follower's own movement).
    void PauseTween();
    void SetAu(bool check);
    void SetPauseAudio();

    // Path following.
    void MoveToNextPoint();
    void RunToNextPoint(float time);
    void SetPathManager(int idPathManager, bool checkFly, bool checkStart, bool MotoPath);
    void ContinueMove(int CurrentPoint);
    void StartAgians(eng::GameObject& target);
    void SetRun();

    // Stopping at a blocked section.
    void SetCheckCarMove(bool status, float time);
    bool SetCheckCarMove(float time);
    void SetCheckCar(bool check) { checkCar = check; }

    // Speed helpers, forwarded to the speed lookup.
    int GetSpeedVeheicle() const;
    int GetSpeedVehiceSnow() const { return GetSpeedVeheicle(); }
    int GetSpeedVeheicle(int vehicle) const;
    float getSpeedVehicle(int path) const;

    // Body and small state.
    void setRotation();
    void SetKinematic(bool status);
    void AddForcePlayer(const glm::vec3& v);
    void ClearForce();
    void SetRock(bool status) { isRock = status; }
    bool GetColliderWall() const { return ColliderWall; }
    void SetColliderWall(bool status) { ColliderWall = status; }
    bool GetcheckBalloon() const { return checkBalloon; }
    void SetcheckBalloon(bool check) { checkBalloon = check; }
    int GetNewVehicle() const { return NewVehicle; }
    bool GetCheckHelicopter() const { return checkFly && !checkColliderLine; }
    void SetCheckHelicopter(bool status) { checkColliderLine = status; }
    // Engine sound of VehicleId id: silent on foot.
    void SetAudio(int id);

    // Transformation request: plays the old model's transformation and keeps the pending change.
    void ProccessMove(const std::string& player, int path);
    void Proccess(int newVehicle, int path, const std::string& player);
    void SetActive(int oldVehicle, int idPlayer, const std::string& player);
    // Applies the pending transformation; run by the end event of the old model's transformation clip.
    void SetEvent();
    // The new vehicle's own step, one per vehicle, run by SetEvent. path and veh of ProccessHuman are handed
    // on to the on-foot routine.
    void ProccessHuman(int vehicle, int path, const std::string& veh, float time);
    void ProccessCar();
    void ProccessParalding();
    void ProccessCano();
    void ProccessArmored_Car(int path);
    void ProccessBike();
    void ProccessSnow();
    void ProccessBoat();
    void ProccessDrlling();

    // Section changes for the vehicle components; each saves the topography and sets its speed first.
    void SetTopographics(int idPath);
    void RunContinueAffterHelicopter(int path);
    void SetParadingColLine(int path);
    // The runner at a cliff's top (section index `section` of the zone, when known) or at a train: on the
    // road's topography, back on its path.
    void SetLineHuman(std::optional<int> section = std::nullopt);
    void SetWheelPlayer(int path);
    void SetCheckFly();

    // Flight and water manoeuvres. Tweens move the racer's transform (PauseTween pauses them all).
    // The helicopter take-off: to the take-off point + (0, 9, 9), then at 20 units/s to the finish's z.
    eng::Routine ProccessHelicopter();
    // The highest surface of the main path between z and `to`.
    float HighestSurfaceAhead(float z, float to) const;
    // Climb over the wall zone `other`; status: the wall's name ends in "W" (climb onto it).
    void SetWallHelicopter(bool status, eng::GameObject& other);
    eng::Routine FlyHelicopter(eng::Handle<eng::GameObject> other, int index, eng::Ease eas, bool Check);
    void HelicopterMoveDown();
    // Kills both take-off legs without completing them.
    void StopAll();
    // Jump on an arc to the world point a: height ag1, ag2 arcs (below 1: one), ag3 seconds; ac at the end.
    void SetJump(const glm::vec3& a, float ag1, int ag2, float ag3, eng::Ease eas,
                 std::function<void()> ac = {});
    // The same jump to the racer's position + a; checkFly is set again `time` s later.
    void StartParading(const glm::vec3& a, float time, float ag1, int ag2, float ag3,
                       std::function<void()> ac = {});
    // Straight move to the racer's position + a at 40 units/s, then ac; checkFly is set `time` s later.
    void Startmove(const glm::vec3& a, float time, std::function<void()> ac = {});
    // Balloon knock-back: push by force a, rejoin the path `time` s later. The first form starts the
    // routine on the controller; the second makes it for a caller that starts it.
    void StartColliderBallon(const glm::vec3& a, float time);
    eng::Routine ColliderBalloon(glm::vec3 a, float time);
    void FlyVehi(const glm::vec3& a);
    void SetFly(const glm::vec3& a);
    // The lake start of the canoe or kayak: carried across to the lake point by the lake mover.
    eng::Routine StartMoveCano();
    void MoveCanoUp();
    // A boat shown on the water line `line`, with a topography that is not water and no crossing under way,
    // takes the water's topography and crosses. It came down there (off a ramp's jump or glide, a change in
    // mid-air, a descent) past the section's zone at the shore, or met that zone as another vehicle: the
    // zone alone tells a boat it is on the water. At the far shore, where the next section's zone reaches
    // back over the water and has been met, the boat stays. Returns whether it did.
    bool CrossWaterLanded(const eng::GameObject& line);
    // A boat over the water (the first ground under it within kWaterBelow): on it already, it crosses;
    // above it, it comes straight down onto it at the descent's speed, and then crosses. A free fall would
    // drop under the path's line down a ramp's drop and be put back on the ramp, where a boat cannot move.
    void DropOntoWater();
    static constexpr float kWaterBelow = 250.0f;
    // Leaving the water this far under its path's surface (deep water, at the far shore or on the way), the
    // racer first climbs straight up to the surface at kMoveSpeed: its path rejoins from there, and the far
    // shore's section zone, which reaches no further below the bank, is met. Returns the climb's seconds.
    float ClimbOutOfWater();
    static constexpr float kWaterClimbBelow = 3.0f;
    // At the end of a crossing the boat is at the lake point, just short of the far shore. Under a bank more
    // than kWaterClimbBelow high (deep water), where the far shore's section zone does not reach down, it
    // climbs straight up onto the bank (its path's height at the shore, kBankReach ahead: the lake point
    // lies that far short of it; further on, a cliff or stairs rise from the bank) at kMoveSpeed:
    // there it meets that section and stands as on any far shore, instead of waiting on the water below
    // the path's climb out, under the track. Run by the lake mover when its glide ends.
    void ClimbOntoBank();
    static constexpr float kBankReach = 2.0f;

    // At the end of a crossing (its lake mover's glide reached the far shore, or a boat asked to cross is
    // there already), with water next whose zone is
    // out of the boat's reach (deep water, a next water well above or below), the boat is carried over the
    // shore into that zone (kMoveSpeed), where the zone's rule starts the next crossing.
    void CrossOnToNextWater();

    // A section zone of a section before the furthest one met, while the racer is past that one's start:
    // it has moved on from the zone's section. A long vehicle at the foot of a short section (a cliff
    // between two waters) reaches back into that section's zone; met again, it would hand the racer the
    // section it has left. The vehicle components ignore such a zone.
    bool ZoneBehind(const eng::GameObject& zone) const;

    // The controller's zone reactions.
    void SetWin2(eng::GameObject& other);
    void SetWin(eng::GameObject& other);
    void SetLockRotation(eng::GameObject& other);
    void SetCheckBalloon(eng::GameObject& other);
    void SetLake(eng::GameObject& other);
    // The end of the player's race, 2 s after the finish line.
    void finish();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;
    void OnTriggerExit(eng::GameObject& other) override;
    void OnCollisionEnter(eng::GameObject& other) override;
    // Lands a glide, or the descent of a body physics does not stop, where the racer's feet reach the
    // ground: tweens pass through anything, and landing zones lie only where the track expects landings.
    void LateUpdate() override;

private:
    // The solid "line" ground at the racer's feet: the first surface from `above` over the feet down to
    // `below` under them (its height in *surfaceY), or else the ground box the feet are inside (*surfaceY
    // untouched). nullptr when there is none.
    eng::GameObject* LineAtFeet(float above, float below, float* surfaceY) const;
    // The line lies under the back of the racer's body only, its feet and front past its end.
    bool PastLineEnd(const eng::GameObject& line) const;
    // The water topography of `line` when it is the water of a section no zone after it has been met.
    std::optional<int> WaterPastZones(const eng::GameObject& line) const;
    // Standing on its path (blocked, changing vehicle, waiting to rejoin: nothing carries it), the racer
    // stays where its follower left it: gravity would slide a free body back down stairs, a cliff or a
    // climbing section, undoing the way it came up.
    void HoldWhereStanding();
    // Come down from a jump or a fall, it stands where it touched the ground (HoldWhereStanding holds it).
    void SettleWhereTouched();
    // A jump or hop that came down where its vehicle cannot move (a chasm's edge) and was not rejoined: once
    // the racer has rested there kJumpOverAfter, it has landed, and stands blocked for the next press
    // instead of staying in the air for good.
    void LandWhereJumpEnded();
    eng::Routine RunAfterPause();
    eng::Routine JumpThenFly(glm::vec3 target, float time, float ag1, int ag2, float ag3,
                             std::function<void()> ac);
    eng::Routine MoveThenFly(glm::vec3 target, float time, std::function<void()> ac);
    ::sb::Vehicle* VehicleAt(int id) const;

    // One leg after the other of the move over a shore, then the next water's crossing if its zone was not
    // met on the way.
    void MoveOverShore(std::vector<glm::vec3> legs, size_t leg, int section, int topography);
    eng::TweenHandle shoreMove_;  // the move over a shore under way
    // The furthest section whose zone has been met since the last put-back, and its start.
    int furthestSection_ = -1;
    float furthestSectionStart_ = 0.0f;
    float restingAfterJump_ = 0.0f;
    // The descent touched a line past its end (the feet over a gap): it lands at its feet instead.
    bool descentPastEdge_ = false;
    bool holding_ = false;
    bool fallen_ = false;      // came down from a jump or a fall, not yet on the ground
    bool settling_ = false;    // touched the ground there, and may still slide a little
    bool leftOnPath_ = false;  // its follower last left it on its path, at leftAt_
    glm::vec3 leftAt_{0.0f};
    glm::vec3 holdAt_{0.0f};
};

}  // namespace sb
