// Bots: its paths and the waypoint markers: the path switch, the nearest marker ahead and the rejoin.
#include <charconv>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void Bots::SetPathManager(int idPathManager, bool checkFly_, bool checkStart, bool MotoPath) {
    PauseTween();
    if (idPathManager < 0 || idPathManager >= kPathSlots) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": path slot " + std::to_string(idPathManager) +
                        " does not exist (0..4)");
        return;
    }
    if (eng::PathFollower* f = sm.get()) {
        f->setPath(pathManager[static_cast<size_t>(idPathManager)]);
        f->moveToPath = MotoPath;
        if (checkStart) f->StartMove();
    }
    if (!checkFly) checkFly = checkFly_;
}

glm::vec3 Bots::LanePoint(const eng::GameObject& marker) const {
    const glm::vec3 m = marker.transform().position();
    return glm::vec3(transform().position().x, m.y, m.z);
}

eng::GameObject* Bots::NextPointPos() const {
    const glm::vec3 here = transform().position();
    const std::vector<eng::BoxCollider*> found = engine().physics().OverlapSphere(
        here + glm::vec3(0.0f, 0.0f, 1.0f), kMarkerSphere, static_cast<uint32_t>(layer));
    float best = kMarkerReach;
    eng::GameObject* marker = nullptr;
    for (eng::BoxCollider* c : found) {
        eng::GameObject& o = c->gameObject();
        if (!(o.transform().position().z > here.z)) continue;
        if (o.name().empty() || o.name()[0] != Const::W[0]) continue;
        const float d = glm::distance(LanePoint(o), here);
        if (d < best) {
            best = d;
            marker = &o;
        }
    }
    return marker;
}

int Bots::NextPointIndex(const eng::GameObject& target) const {
    const std::string& name = target.name();
    const size_t dot = name.find('.');
    int index = -1;
    const char* first = name.data() + (name.empty() ? 0 : 1);
    const char* last = name.data() + (dot == std::string::npos ? name.size() : dot);
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last || name.size() < 2) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": marker \"" + name +
                        "\" has no waypoint index between \"W\" and \".\"");
        return -1;
    }
    return index;
}

void Bots::MoveToNextPoint() {
    eng::GameObject* marker = NextPointPos();
    const int speed = GetSpeedVeheicle();
    if (speed <= 0) {
        // The vehicle cannot go on here: the bot stands blocked, so that its next change into the runner
        // brings it back to the path.
        checkCar = true;
        return;
    }
    if (!marker) return;
    const glm::vec3 target = LanePoint(*marker);
    const float d = glm::distance(transform().position(), target);
    const int CurrentPoint = NextPointIndex(*marker);
    if (CurrentPoint < 0) return;
    if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(speed);
    eng::Handle<Bots> self(this);
    TweenMoveTo = eng::Tweens::Move(transform(), target, d / static_cast<float>(speed))
                      .SetEase(eng::Ease::Linear)
                      .OnComplete([self, CurrentPoint] {
                          Bots* b = self.get();
                          if (!b) return;
                          b->TweenMoveTo = {};
                          eng::PathFollower* f = b->sm.get();
                          ::sb::SetSpeed* s = b->setSpeed.get();
                          if (f && s) {
                              if (s->GetSpeed() != 0) {
                                  f->startPoint = CurrentPoint;
                                  f->StartMove();
                              } else {
                                  // Placed on the path at the marker, standing.
                                  s->SetSpeedBotNow(1);
                                  f->startPoint = CurrentPoint;
                                  f->StartMove();
                                  s->SetSpeedBotNow(0);
                              }
                          }
                          b->checkBalloon = false;
                      });
}

bool Bots::SetCheckFly(int path) {
    if (!checkFly) return false;
    EndDescents();
    SetKinematic(false);
    SetTopographics(path);
    // Back on the main path, as a landing on the ground does: a landing zone on water brings no contact
    // that would, and the follower would run the rest of the ramp's fly path and stand at its end.
    SetPathManager(0, false, false, false);
    MoveToNextPoint();
    return true;
}

}  // namespace sb
