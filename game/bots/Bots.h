#pragma once
// Bots: a rival racer's controller, on the bot's root object. It moves the bot along its lane, sets its
// base speeds (no upgrade bonus), starts and pauses it, reacts to the contacts of its root body (finish,
// lakes, walls, landing lines), puts it back on its path after jumps, flights and stops, and draws and
// applies its vehicle changes. The vehicle components of its models read and write its public flags.
// Its operations are spread over files by what they do: Bots.cpp (set-up, speed, jumps, locks, models),
// BotsPath.cpp (paths, markers, the rejoin), BotsContacts.cpp, BotsChoice.cpp (the vehicle choice),
// BotsChange.cpp (the end of a change), BotsHelicopter.cpp, BotsRock.cpp (rocks) and BotsRecovery.cpp (phase
// and watchdog side).
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/VehicleId.h"
#include "game/race/WatchedRacer.h"

namespace eng {
class GameObject;
class PathFollower;
class RigidBody;
class Transform;
class WaypointPath;
}  // namespace eng

namespace sb {

struct BotChangeStep;
class MoveCano;
class MoveParaliding;
class ProccessAxis;
class SetSpeed;
class Vehicle;

class Bots : public eng::Component, public WatchedRacer {
public:
    static constexpr int kPathSlots = 5;
    static constexpr float kStartSpeed = 20.0f;
    static constexpr float kPauseAfterStart = 0.1f;
    static constexpr float kListDelay = 0.1f;
    // Marker search: a sphere of this radius, 1 ahead of the bot; only markers nearer than kMarkerReach.
    static constexpr float kMarkerSphere = 150.0f;
    static constexpr float kMarkerReach = 100.0f;
    static constexpr float kBalloonStop = 0.7f;
    // Vehicle choice: the wait before the change, in the helicopter and otherwise.
    static constexpr float kHeliChoiceMin = 0.3f, kHeliChoiceMax = 0.6f;
    static constexpr float kChoiceMin = 3.0f, kChoiceMax = 5.0f;
    static constexpr int kDipSpeed = 10;
    // A paraglider change where the bot stood blocked rejoins the path this long after.
    static constexpr float kParagliderRejoin = 1.0f;
    // Progress check: after kCheckWait, the bot must cover kCheckDistance within kCheckWindow.
    static constexpr float kCheckWait = 1.0f, kCheckWindow = 3.0f, kCheckDistance = 15.0f;
    // A vehicle slower than kCheckDistance / (kCheckShare kCheckWindow) is held to this share of its pace.
    static constexpr float kCheckShare = 0.5f;
    // Helicopter: take-off leg, the cruise to the finish (the player's take-off cruise), climb speed at a
    // wall.
    inline static const glm::vec3 kTakeOff{0.0f, 9.0f, 9.0f};
    static constexpr float kTakeOffTime = 1.0f;
    static constexpr float kCruiseSpeed = 20.0f;
    static constexpr float kClimbSpeed = 10.0f;
    static constexpr float kWallDelay = 0.1f;
    // A take-off this far under its path's surface flies from the surface.
    static constexpr float kTakeOffBelow = 0.5f;
    // Leaving the helicopter: the glide down.
    inline static const glm::vec3 kGlideDown{0.0f, -90.0f, 90.0f};
    static constexpr float kGlideDownTime = 4.0f;
    // A glide down this far into the ground under it has missed its landing: it lands on that ground's top.
    static constexpr float kMissedLanding = 1.0f;
    // A glide looks this far above its feet (and above its path's surface) for the ground it comes down on.
    static constexpr float kLandProbe = 2.0f;
    // Where the helicopter is left, the glide down and the change before it come down within this distance.
    static constexpr float kSectionAhead = 120.0f;
    // A bot this far past the front of a rock's zone has left the rock (3 past the front) behind; the
    // drilling machine taken at most kRockReach in front of the zone breaks it.
    static constexpr float kPastRock = 6.0f;
    static constexpr float kRockReach = 3.0f;

    eng::Handle<eng::PathFollower> sm;
    std::array<eng::Handle<Vehicle>, VehicleId::Count> vehicles;  // by VehicleId; one shown at a time
    int oldVehicle = 0;                                           // before the last completed change
    int idVehicle = 0;                                            // current vehicle
    eng::Transform* TargetFinish = nullptr;                       // this bot's finish marker
    bool checkColliderLine = false;  // a helicopter flight is under way and its landing is pending
    bool checkBalloon = false;       // stopped by a balloon
    bool checkCar = false;           // blocked where the vehicle cannot go on
    bool checkCano = false;          // a lake crossing was started
    bool ColliderWall = false;       // a helicopter wall hop is under way
    bool IsPauseGame = false;        // reached the finish
    bool IsStartGame = false;        // the race has started for this bot
    bool CheckChange = false;
    int idBot = 0;              // 1, 2 or 3
    int idPath = 0;             // current topography
    int CurrentLv = 0;          // template level read at scene start
    int Delta = 0;              // vehicle being changed into
    std::vector<int> trails;    // two glide-trail effects of the effect manager
    bool checkConvert = false;  // a change has begun and not completed
    bool checkFly = false;      // airborne: jump, helicopter or fly path
    eng::Handle<eng::RigidBody> body;
    eng::Handle<::sb::SetSpeed> setSpeed;
    eng::Handle<::sb::ProccessAxis> ProccessAxis;
    eng::Handle<::sb::MoveCano> MoveCano;
    eng::Handle<::sb::MoveParaliding> MoveParaliding;
    int layer = 0;                                             // layer mask of the waypoint markers
    std::array<eng::WaypointPath*, kPathSlots> pathManager{};  // slot 0 main path, 1..4 fly paths
    eng::TweenHandle TweenMove;                                // glide down after the helicopter
    eng::TweenHandle TweenMoveTo;                              // running move to a marker
    std::vector<int> ListVehicle;                              // the choice pool
    glm::vec3 PosCano{0.0f};                                   // lake point; zero when none
    bool isRock = false;                                       // hit a rock in this section

    // What the bot is doing, derived from the flags above in this one place.
    RacerPhase Phase() const override;
    // The watched racer's side (RacerWatchdog).
    std::string RacerName() const override { return "bot " + std::to_string(idBot); }
    const eng::WaypointPath* MainPath() const override { return pathManager[0]; }
    int Topography() const override { return idPath; }
    // The helicopter flies on tweens of its own, wherever it is.
    int VehicleSpeedHere() const override {
        return idVehicle == VehicleId::Helicopter ? 1 : GetSpeedVeheicle();
    }
    bool InFinishStretch() const override { return false; }
    bool ChoosesForItself() const override { return true; }
    float SecondsSinceOwnChoice() const override;
    bool Rejoin() override;
    // Put back on its path at a waypoint: it goes on from there on the section of the ground under it (else
    // `topography`), and meets again the zones it consumed from there on.
    void PutBack(int index, int topography) override;
    bool Unblock() override;

    bool CheckFly() const { return checkFly; }
    void CheckFly(bool value) { checkFly = value; }
    int Delta1() const { return Delta; }
    void Delta1(int value) { Delta = value; }

    // Start, pause and speed.
    void Continute();
    void PauseBot();
    void PauseGame();
    void PauseTween();
    // Base speed of idVehicle on idPath; 0 for an unknown vehicle (or a topography without a speed).
    int GetSpeedVeheicle() const;
    // Base speed of any vehicle on a topography; 0 where the table has none.
    static int SpeedOn(int vehicle, int topography);
    void SetTopographics(int idPath);
    void SetTopoAndBot(int idPath);
    int GetSpeedcanoBot(int idPath);
    // The start screen's vehicles without the helicopter, as the choice pool.
    void SetList();

    // Paths and markers.
    void SetPathManager(int idPathManager, bool checkFly, bool checkStart, bool MotoPath);
    // Rejoins the path at the nearest marker ahead: a straight move to the marker's waypoint on the bot's
    // own lane, then the follower restarts from the marker's index.
    void MoveToNextPoint();
    eng::GameObject* NextPointPos() const;
    // The waypoint index in a marker's name ("W<index>.…"); -1 (logged) when it has none.
    int NextPointIndex(const eng::GameObject& target) const;
    bool SetCheckFly(int path);

    // Jumps, forces and the balloon stop.
    void AddForceBot(const glm::vec3& a, float ag1, int ag2, float ag3, eng::Ease eas);
    void AddForceBot(const glm::vec3& a);
    // The end of a jump: still in the air by its flag on the ground it never left, it lands there.
    void LandAtFeet();
    void AddForcePlayer(const glm::vec3& v);
    void StartBallon(const glm::vec3& a, float time);
    void SetRock(bool status);
    // A rock zone stops the bot: every vehicle but the drilling machine stands at it. The first meeting is a
    // choice asked for by the track; the same rock met again while the bot stands at it (a new vehicle shown
    // in its zone) is the current vehicle failing there, and the vehicles that failed before stay left out.
    void HitRock(eng::GameObject& zone);
    // The drilling machine breaks the rock of `zone` and drives on.
    void BreakRock(eng::GameObject& zone);
    // A rock that the bot met still stands in front of it.
    bool RockAhead() const;
    void setRotation();
    void LockRotationX();
    void LockRotationY();
    void SetBalloon(bool check) { checkBalloon = check; }
    void SetCheckCar(bool check) { checkCar = check; }
    int GetIdBot() const { return idBot; }
    bool GetStartGame() const { return IsStartGame; }
    bool CheckConvert() const { return checkConvert; }
    // Keeps a zone that is retagged to act once, with the tag it had.
    void Consumed(eng::GameObject& zone);
    void SetMoveContinue() {}

    // Vehicle choice and change. A choice asked for by the track (a section, a rock, the end of a lake
    // crossing) starts afresh; one after a failed progress check leaves out the vehicles that have already
    // failed there (the current one too when it cannot move on the section), while another is left to try.
    // The redraw does not yield a vehicle that stands on the section while one that moves is left, and a
    // section's choice keeps a runner or wheeled vehicle that moves where all the others would stand.
    void ProccessBot(int idTopo);
    // A vehicle of `a` other than the current one (and, while `a` has one, other than the vehicles that
    // have failed where the bot stands); -1 when `a` holds none.
    int RandomVehicle(const std::vector<int>& a) const;
    eng::Routine ChangeVehicleBot(int idPlay, int idPath);
    void ProccessMove(int player, int idPath);
    void Proccess(int player);
    eng::Routine CheckMove(int path);
    // The progress the check asks for in its window, for the current vehicle on the current section.
    float CheckDistance() const;
    // The end of the change animation: swaps the models and runs the new vehicle's step.
    void SetActive();
    // The step of a wheeled vehicle or a boat after the change, from its row.
    eng::Routine ProccessVehicleStep(const BotChangeStep& step);
    void ProccessHelicopter();
    eng::Routine FlyHelicopter(eng::GameObject& other, int index, float x);
    // A chasm or wall starts on this bot's lane within kSectionAhead ahead (its section zone).
    bool HelicopterSectionAhead() const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;
    void OnTriggerExit(eng::GameObject& other) override;
    void OnCollisionEnter(eng::GameObject& other) override;
    // The flight is carried over ground that rises above its straight legs; a glide, or the glide down after
    // the helicopter, that went into the ground lands on it.
    void LateUpdate() override;

private:
    // The choice itself: the helicopter on 5 and 10, else a draw; then the wait before the change.
    void StartChoice(int idTopo);
    // The current vehicle moves here and every other one of the pool would stand.
    bool KeepsVehicleHere() const;
    // Counts the vehicles that stand on this section (or at the rock in front) as failed here.
    void LeaveOutStanding();
    bool FailedHere(int vehicle) const;
    std::vector<int> failedHere_;  // vehicles that have failed where the bot stands, since the fresh choice
    double lastChoiceAt_ = -1e9;   // game time of the last choice
    struct ConsumedZone {
        eng::Handle<eng::GameObject> zone;
        std::string tag;
    };
    std::vector<ConsumedZone> consumed_;     // zones retagged by this bot, in the order met
    eng::Handle<eng::GameObject> rockZone_;  // the zone of the last rock met, while isRock
    // The drilling machine just taken at the rock that stopped the bot breaks it: shown inside the rock's
    // zone, it meets no zone that would.
    void BreakRockAtHand();
    // isRock holds while the rock stands in front: once the bot is past it, it is forgotten.
    void ForgetRockBehind();
    // Marks the current vehicle, and the ones that stand where the bot is, as failed here.
    void FailHere();
    Vehicle* VehicleAt(int id) const;
    void ShowModel(int id, bool show) const;
    float FinishZ() const;
    // No lake glide is running or held: a crossing stopped at a rock holds the bot there until the drilling
    // machine comes; one that reached its lake point has left the rock behind.
    bool LakeCrossed() const;
    // The marker's waypoint on this bot's lane: the markers stand on the player's lane.
    glm::vec3 LanePoint(const eng::GameObject& marker) const;
    void SetKinematic(bool kinematic);
    void Landing(eng::GameObject& line);
    // Stops the glide and the glide down after the helicopter.
    void EndDescents();
    // The glide down after the helicopter meets `line`: it lands there, on the section under it.
    void HelicopterLanding(eng::GameObject& line);
    // The end of a glide down on the top of `ground` (a "line" object), whatever the vehicle.
    void LandFromGlideDown(eng::GameObject& ground, float top);
    // Down from the helicopter, on the section it landed on: a boat on the water crosses, a vehicle that
    // cannot move here stands and chooses again, any other rejoins its path.
    void GoOnAfterGlideDown();
    // The parts of LateUpdate: no fall gathered while the follower carries the bot, none either while it
    // stands on its path, the flight over rising ground, the glide down after the helicopter and the
    // paraglider's glide, each landing where it meets the ground.
    void KeepFromGatheringFall();
    void HoldWhereStanding();
    void KeepFlightOverGround();
    void LandMissedGlideDown();
    void LandMissedGlide();
    // A boat on the water at the lake point: carried across.
    void CrossLake();
    // The glide down after the helicopter is over: the paraglider's own glide stops with it.
    void EndGlide();
    void Finish();
    eng::Routine Balloon(float time);
};

}  // namespace sb
