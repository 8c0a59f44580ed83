// Bots: the contacts of its root body: the finish, lakes, walls and landing lines, and the ground a glide
// comes down on.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/GroundLine.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/ProccessAxis.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/MoveParaliding.h"

namespace sb {

void Bots::OnTriggerEnter(eng::GameObject& other) {
    if (other.CompareTag(Const::Win)) {
        Finish();
    } else if (other.CompareTag(Const::Lake)) {
        PosCano = other.transform().position();
    } else if (other.CompareTag(Const::wall)) {
        if (idVehicle == VehicleId::Helicopter && !ColliderWall) StartRoutine(FlyHelicopter(other, 2, 0.0f));
    }
}

void Bots::OnTriggerExit(eng::GameObject& other) {
    if (other.CompareTag(Const::wall)) ColliderWall = false;
    if (other.CompareTag(Const::Lake)) PosCano = glm::vec3(0.0f);
}

void Bots::OnCollisionEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    if (checkFly && !checkColliderLine) {
        Landing(other);
    } else {
        HelicopterLanding(other);
    }
}

void Bots::Finish() {
    // Over the line once: a body that meets the finish zone again (its glide down after the helicopter, a
    // landing back inside the zone) must not take a second place.
    if (IsPauseGame) return;
    StopAllRoutines();
    IsPauseGame = true;
    ProccessMove(VehicleId::Human, Terrain::Road);
    Pref::SetCountWin();
    const int place = Pref::GetCountWin();
    Pref::SetWin(place, idBot);
}

void Bots::LateUpdate() {
    KeepFromGatheringFall();
    HoldWhereStanding();
    ForgetRockBehind();
    const bool glidingDown = TweenMove.IsPlaying();
    if (idVehicle == VehicleId::Helicopter && !glidingDown) {
        KeepFlightOverGround();
        return;
    }
    if (glidingDown) LandMissedGlideDown();
    LandMissedGlide();
}

void Bots::KeepFromGatheringFall() {
    // Held on its path by the follower, the free body gathers speed downwards that no fall of its own made,
    // and each physics step drops it by that speed before the follower puts it back: once it stops (before
    // a section it cannot take) it would drop through the ground with it. Carried, it gathers none.
    if (const eng::PathFollower* f = sm.get(); f && f->IsMoving() && f->speed() > 0.0f)
        if (eng::RigidBody* b = body.get(); b && !b->isKinematic())
            if (const glm::vec3 v = b->velocity(); v.y < 0.0f) b->setVelocity(glm::vec3(v.x, 0.0f, v.z));
}

void Bots::HoldWhereStanding() {
    // Stopped on its path (blocked before a section, at a rock, changing vehicle where it stands), the bot
    // stays where its follower left it: where the path runs through the air (it climbs out of deep water onto
    // a high bank, whose section zone stops a vehicle halfway up) it would drop off it into the gap under
    // the bank, and on stairs it would slide back down them. Off on a manoeuvre, it is left to that.
    eng::RigidBody* b = body.get();
    const eng::PathFollower* f = sm.get();
    if (!b || !f || b->isKinematic() || !IsStartGame || IsPauseGame) return;
    if (f->IsMoving() && f->speed() > 0.0f) return;  // the follower carries it
    if (checkFly || checkColliderLine || checkBalloon || idVehicle == VehicleId::Helicopter ||
        TweenMove.IsPlaying())
        return;
    if (const ::sb::MoveParaliding* glide = MoveParaliding.get(); glide && glide->tw.IsPlaying()) return;
    b->HoldInPlace();
}

void Bots::LandMissedGlide() {
    // A glide flies a straight line down: where it meets the ground (a hop's glide starts on it, the ground
    // rises, or it went in through a bank where no contact starts), it lands on the ground at its feet
    // instead of going on under the track.
    ::sb::MoveParaliding* glide = MoveParaliding.get();
    if (!glide || !glide->tw.IsPlaying()) return;
    glm::vec3 p = transform().position();
    float under = 0.0f;
    if (const eng::WaypointPath* main = pathManager[0]) under = RacerWatchdog::PathHeightAt(*main, p.z) - p.y;
    float surface = p.y;
    eng::GameObject* ground =
        GroundLine::AtFeet(engine().physics(), p, std::max(kLandProbe, under + kLandProbe), 0.0f, &surface);
    if (!ground) return;
    p.y = surface;
    transform().setPosition(p);
    SetKinematic(false);
    Landing(*ground);
}

void Bots::EndDescents() {
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->PauseTween();
    TweenMove.Pause();
}

void Bots::Landing(eng::GameObject& line) {
    // Come down across two grounds (the end of one section and the start of the next), it lands on the
    // section under it: the one it touched first may be the section it has already left.
    const eng::GameObject* landed = &line;
    float surface = 0.0f;
    if (const eng::GameObject* under =
            GroundLine::AtFeet(engine().physics(), transform().position(), kLandProbe, kLandProbe, &surface))
        landed = under;
    const std::optional<int> topography = ZoneNames::TwoDigitsAfter(landed->name(), Const::P[0]);
    if (!topography) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": landing line \"" + landed->name() +
                        "\" has no two digits after its \"P\"");
        return;
    }
    // The landing ends every descent under way (a glide, the glide down after the helicopter): left
    // running, it would carry the bot on under the ground.
    EndDescents();
    SetTopographics(*topography);
    SetPathManager(0, false, false, false);
    MoveToNextPoint();
    checkFly = false;
    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(idVehicle, oldVehicle, false);
}

void Bots::HelicopterLanding(eng::GameObject& line) {
    if (oldVehicle != VehicleId::Helicopter || !checkColliderLine || VehicleId::IsBoat(idVehicle)) return;
    TweenMove.Pause();
    EndGlide();
    SetKinematic(false);
    checkFly = false;
    checkColliderLine = false;
    // The glide down goes 90 forward: it may come down past short sections whose zones it flew over (onto
    // the water after a ramp), where the vehicle has another speed, or none. It goes on with the section it
    // landed on; where its vehicle cannot move there it stands and draws another, as a glide down that missed
    // its landing does, instead of standing with nothing to come.
    const eng::GameObject* landed = &line;
    float surface = 0.0f;
    if (const eng::GameObject* under =
            GroundLine::AtFeet(engine().physics(), transform().position(), kLandProbe, kLandProbe, &surface))
        landed = under;
    if (const std::optional<int> topography = ZoneNames::TwoDigitsAfter(landed->name(), Const::P[0]);
        topography && *topography != idPath)
        SetTopographics(*topography);
    GoOnAfterGlideDown();
}

}  // namespace sb
