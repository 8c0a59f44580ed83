#include "game/vehicles/Human.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {
constexpr int kRun = 0;
constexpr int kTransform = 1;
constexpr int kStartWait = 3;
constexpr int kClimb = 2;
}  // namespace

void Human::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& o) { SetWayPoint(o); };
    action[Const::line] = [this](eng::GameObject& o) { SetLine(o); };
    action[Const::Respawn] = [this](eng::GameObject& o) { SetRespawn(o); };
    action[Const::balloon] = [this](eng::GameObject& o) { SetBalloon(o); };
    action[Const::lineHuman] = [this](eng::GameObject& o) { SetLineHuman(o, true); };
    action[Const::train] = [this](eng::GameObject& o) { SetLineHuman(o, false); };
    action[Const::Rock] = [this](eng::GameObject& o) { SetRock(o); };
}

void Human::SetStatus(int status) {
    eng::Animator* a = animator.get();
    if (!a) return;
    // The transformation clip plays to its end, whose event applies the change: a section met meanwhile
    // must not cut it short (the model is hidden once the change is applied).
    if (a->GetInteger(Const::status) == kTransform && !a->finished()) return;
    // The runner waits at the start line (3) until the race releases it; the start section's zone, which it
    // stands in, must not set it running in place.
    if (a->GetInteger(Const::status) == kStartWait && status == kRun) return;
    a->SetInteger(Const::status, status);
}

int Human::Status() const {
    const eng::Animator* a = animator.get();
    return a ? a->GetInteger(Const::status) : kRun;
}

void Human::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetOldTopographicPref(Pref::GetTopographicPref());
    Pref::SetTopographicPref(*id);
    s->SetSpeedNow(m->GetSpeedVeheicle(VehicleId::Human));
    switch (*id) {
        case Terrain::Road:
            SetStatus(kRun);
            m->SetKinematic(false);
            if (::sb::ProccessAxis* a = Axis()) a->LockRotation("x", "y", "z");
            break;
        case Terrain::Cliff:
            if (AudioManager* au = AudioManager::instance) au->Sfx(au->Climp, 1.0f);
            SetStatus(kClimb);
            break;
        case Terrain::Ramp:
            SetStatus(kRun);
            FlyHuman(RacerPosition() + kRampJump);
            break;
        default:
            SetStatus(kRun);
            m->SetKinematic(false);
            break;
    }
}

void Human::FlyHuman(const glm::vec3& a) {
    MoveController* m = Player();
    if (!m) return;
    eng::Handle<::sb::ProccessAxis> axis = ProccessAxis;
    m->SetJump(a, kJumpPower, 0, kJumpTime, eng::Ease::Linear, [axis] {
        if (::sb::ProccessAxis* p = axis.get()) p->LockRotXYZPosX();
    });
}

void Human::SetLine(eng::GameObject& other) {
    // The one handler that guards itself: a bad landing line is logged and changes nothing.
    try {
        const auto id = TopographyP(other.name());
        if (!id) throw std::invalid_argument(NumberError(other.name(), 'P'));
        MoveController* m = PlayerController.get();
        if (!m) throw std::logic_error("no player controller (field PlayerController)");
        m->RunContinueAffterHelicopter(*id);
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Error ") + e.what());
    }
}

void Human::SetRespawn(eng::GameObject&) { FlyHuman(RacerPosition() + kRespawnJump); }

void Human::SetBalloon(eng::GameObject& other) {
    if (::sb::ProccessAxis* a = Axis()) a->LockRotXYZPosX();
    BalloonSound();
    Burst(kBurstOffset);
    ColliderBalloon();
    other.SetActive(false);
}

void Human::ColliderBalloon() {
    if (MoveController* m = Player()) m->StartColliderBallon(kBalloonForce, kBalloonTime);
}

void Human::SetLineHuman(eng::GameObject& zone, bool cliffTop) {
    if (Status() == kClimb) return;  // still on the face
    if (MoveController* m = Player())
        m->SetLineHuman(cliffTop ? ZoneNames::SectionIndex(zone.name()) : std::nullopt);
}

void Human::SetRock(eng::GameObject&) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    s->SetSpeedNow(0);
    m->isRock = true;
}

void Human::OnCollisionEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    MoveController* m = PlayerController.get();
    if (!m) return;
    // Ground named with a final 1 lies after a jump, a chasm or a wall: landing there levels the runner.
    if (LastDigit(other.name()) == 1) m->setRotation();
    if (Pref::GetOldVehicle() != VehicleId::Helicopter) m->SetCheckFly();
}

eng::Routine Human::ProccessHuman(int vehicle, int path, std::string veh, float time) {
    (void)vehicle;
    (void)path;
    (void)veh;
    (void)time;
    eng::Handle<MoveController> controller = PlayerController;
    MoveController* m = controller.get();
    if (!m) co_return;
    m->setRotation();
    if (m->checkCar) m->SetCheckCarMove(false, 0.2f);
    // Read before the wait: a finish during the wait does not switch the music off here.
    const bool over = m->IsWin;
    co_await eng::WaitForSeconds(kMusicOffDelay);
    if (over)
        if (AudioManager* au = AudioManager::instance) au->SetOffMussic();
}

}  // namespace sb
