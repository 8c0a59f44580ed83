// Bots: the helicopter's flights: the take-off to the finish, the hop over a wall, and the glide down after
// it is left, which lands on the ground whatever the vehicle.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/GroundLine.h"
#include "game/core/Terrain.h"
#include "game/core/TrackLayers.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"

namespace sb {

float Bots::FinishZ() const {
    if (!TargetFinish) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": no finish marker (field TargetFinish)");
        return transform().position().z;
    }
    return TargetFinish->position().z;
}

void Bots::ProccessHelicopter() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
    glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    // Taken below the track (a chasm floor): the flight starts from the track's surface above, or it
    // would cruise under the ground ahead.
    if (const eng::WaypointPath* main = pathManager[0]) {
        const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
        if (p.y < surface - kTakeOffBelow) p.y = surface;
    }
    // The cruise flies to the finish line's z at a steady speed, as the player's does. (Aimed at the
    // take-off's z plus the finish's, on an eased curve, its speed grew with the distance from the track's
    // start: a helicopter taken near the end of a long track outflew the player's two to one.)
    const float t = std::fabs(p.z + kTakeOff.z - finishZ) / kCruiseSpeed;
    checkColliderLine = true;
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, p + kTakeOff, kTakeOffTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, finishZ] {
            if (!self.get()) return;
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, finishZ), t).SetEase(eng::Ease::Linear);
        });
}

eng::Routine Bots::FlyHelicopter(eng::GameObject& other, int index, float x) {
    (void)x;
    eng::Handle<eng::GameObject> wallObject(&other);
    ColliderWall = true;
    co_await eng::WaitForSeconds(kWallDelay);
    eng::GameObject* wall = wallObject.get();
    if (!wall) co_return;
    const glm::vec3 w = wall->transform().position();
    PauseTween();
    const glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    const int speed = GetSpeedVeheicle();
    // Without a helicopter speed on this section the second leg falls back to the climb speed.
    const float t = std::fabs(p.z - finishZ) / static_cast<float>(speed > 0 ? speed : kClimbSpeed);
    // Straight up at the climb speed: however far ahead the wall's block stands on a long wall section.
    const float d = std::fabs(w.y - p.y);
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, glm::vec3(p.x, w.y, p.z), d / kClimbSpeed)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, index] {
            Bots* b = self.get();
            if (!b) return;
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, b->FinishZ()), t * static_cast<float>(index))
                .SetEase(eng::Ease::Linear);
        });
}

bool Bots::HelicopterSectionAhead() const {
    constexpr uint32_t kZoneMask = 1u << TrackLayers::Zone;
    constexpr float kLaneHalfWidth = 3.0f;
    const glm::vec3 here = transform().position();
    // The section zones stand on the ground, far under a high flight: the sphere reaches down to them.
    const float radius = kSectionAhead * 0.5f + kGlideDown.z;
    for (eng::BoxCollider* box : engine().physics().OverlapSphere(
             here + glm::vec3(0.0f, 0.0f, kSectionAhead * 0.5f), radius, kZoneMask)) {
        const eng::GameObject& zone = box->gameObject();
        const glm::vec3 at = zone.transform().position();
        if (!zone.CompareTag(Const::WayPoint) || at.z <= here.z || at.z > here.z + kSectionAhead ||
            std::fabs(at.x - here.x) > kLaneHalfWidth)
            continue;
        if (const std::optional<int> id = ZoneNames::TwoDigitsAfter(zone.name(), 'L');
            id && Terrain::IsHelicopterOnly(*id))
            return true;
    }
    return false;
}

void Bots::KeepFlightOverGround() {
    // The flight's legs are straight lines at the take-off's height; where the ground rises above them
    // (stairs or a bank after a chasm) the helicopter is carried over it: it never cruises under the
    // track, where leaving it would drop the next vehicle under the ground.
    const eng::WaypointPath* main = pathManager[0];
    if (!main || main->Count() == 0 || !engine().tweens().IsTweening(gameObject(), true)) return;
    glm::vec3 p = transform().position();
    const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
    if (p.y < surface - kTakeOffBelow) {
        p.y = surface;
        transform().setPosition(p);
    }
}

void Bots::LandMissedGlideDown() {
    // A glide down lands on the first ground it meets (OnCollisionEnter). Where no contact came (it began
    // on or in the ground, or the landing was not for this vehicle: a boat), or it went under the track
    // through a bank, it lands on the ground over its feet instead of going on through the world.
    const eng::WaypointPath* main = pathManager[0];
    if (!main || main->Count() == 0) return;
    const glm::vec3 p = transform().position();
    const float under = std::max(0.0f, RacerWatchdog::PathHeightAt(*main, p.z) - p.y);
    // Feet inside the ground (no ray hit) leave `top` at the feet: that is no missed landing.
    float top = p.y;
    eng::GameObject* ground = GroundLine::AtFeet(engine().physics(), p, under + kLandProbe, 0.0f, &top);
    if (ground && p.y < top - kMissedLanding) LandFromGlideDown(*ground, top);
}

void Bots::EndGlide() {
    // A paraglider drawn in the helicopter also glides off on its own mover; coming down ends that glide
    // too, or it would carry the bot on under the ground once the rejoin's move is over.
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->PauseTween();
}

void Bots::LandFromGlideDown(eng::GameObject& ground, float top) {
    TweenMove.Kill();
    EndGlide();
    glm::vec3 p = transform().position();
    p.y = top;
    transform().setPosition(p);
    SetKinematic(false);
    checkFly = false;
    checkColliderLine = false;
    if (const std::optional<int> topography = ZoneNames::TwoDigitsAfter(ground.name(), Const::P[0]))
        SetTopographics(*topography);
    GoOnAfterGlideDown();
}

void Bots::GoOnAfterGlideDown() {
    if (VehicleId::IsBoat(idVehicle) && Terrain::IsWater(idPath) && PosCano != glm::vec3(0.0f)) {
        CrossLake();
    } else if (GetSpeedVeheicle() <= 0) {
        // Down where this vehicle cannot move (a boat on the ground): it stands and draws another.
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        ProccessBot(idPath);
    } else {
        Invoke(Const::MoveToNextPoint, 0.1f);
    }
}

void Bots::CrossLake() {
    // The crossing carries the bot down to the water and across: the glide down after the helicopter (a
    // boat drawn in it over the water) would go on writing its own way under the water, and put the bot
    // there once the crossing is over.
    TweenMove.Kill();
    SetKinematic(true);
    if (eng::PathFollower* f = sm.get()) f->Pause();
    checkCano = true;
    if (::sb::MoveCano* cano = MoveCano.get()) cano->MoveCanoToTarget(PosCano, GetSpeedVeheicle(), !isRock);
}

}  // namespace sb
