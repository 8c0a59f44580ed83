#include "game/race/RacerWatchdog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Const.h"
#include "game/core/GroundLine.h"
#include "game/core/ZoneNames.h"
#include "game/race/WatchedRacer.h"

namespace sb {

void RacerWatchdog::Watch(eng::Component& racerComponent, WatchedRacer& racer) {
    racerComponent_ = eng::Handle<eng::Component>(&racerComponent);
    racer_ = &racer;
}

float RacerWatchdog::PathHeightAt(const eng::WaypointPath& path, float z, int* indexBefore) {
    const int n = path.Count();
    if (indexBefore) *indexBefore = -1;
    if (n == 0) return 0.0f;
    const glm::vec3 first = path.Point(0);
    if (z <= first.z) {
        if (indexBefore) *indexBefore = 0;
        return first.y;
    }
    const int i = path.FirstAbove(z);
    if (i >= n) {
        if (indexBefore) *indexBefore = n - 1;
        return path.Point(n - 1).y;
    }
    const glm::vec3 a = path.Point(i - 1), b = path.Point(i);
    if (indexBefore) *indexBefore = i - 1;
    return b.z - a.z <= 1e-6f ? b.y : a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
}

float RacerWatchdog::FloorUnder(const eng::WaypointPath& path, float z, int before, float surface) {
    // A path that comes down steeply (a step down to a lower section, the edge of deep water) or climbs
    // steeply (out of deep water onto its far bank) runs through the air: a racer that fell off the edge, or
    // floats at the foot of the bank, stands on the ground or water at its foot, well under it.
    if (before < 0 || before + 1 >= path.Count()) return surface;
    const glm::vec3 a = path.Point(before), b = path.Point(before + 1);
    if (z <= a.z || std::abs(a.y - b.y) <= kSteepDrop * (b.z - a.z)) return surface;
    return std::min(a.y, b.y);
}

int RacerWatchdog::BeforeFinish(const eng::WaypointPath& path, int index) const {
    const float line = racer_->FinishZ() - kBeforeFinish;
    while (index > 0 && path.Point(index).z > line) --index;
    return index;
}

int RacerWatchdog::GroundFrom(const eng::WaypointPath& path, int index) const {
    const int last = BeforeFinish(path, path.Count() - 1);
    for (int i = index; i <= last; ++i) {
        float top = 0.0f;
        if (GroundLine::AtFeet(engine().physics(), path.Point(i), kOnPathHeight, kOnPathHeight, &top))
            return i;
    }
    return index;
}

void RacerWatchdog::ResetStall() {
    idle_ = 0.0f;
    const glm::vec3 p = transform().position();
    furthestZ_ = p.z;
    markY_ = p.y;
    still_ = 0.0f;
    retryIn_ = 0.0f;
}

int RacerWatchdog::TopographyAt(const eng::WaypointPath& path, int index) const {
    const glm::vec3 at = path.Point(index);
    std::optional<int> topography;
    float start = -std::numeric_limits<float>::infinity();
    for (const eng::GameObject* zone : gameObject().scene().FindWithTag(Const::WayPoint)) {
        const glm::vec3 z = zone->transform().position();
        if (std::abs(z.x - at.x) > 0.5f || z.z > at.z || z.z <= start) continue;
        if (const std::optional<int> id = ZoneNames::TwoDigitsAfter(zone->name(), 'L')) {
            start = z.z;
            topography = id;
        }
    }
    return topography.value_or(racer_->Topography());
}

void RacerWatchdog::Recovered(const char* what, RacerPhase phase) {
    ++recoveries_;
    const glm::vec3 p = transform().position();
    char z[32];
    std::snprintf(z, sizeof z, "%.1f", static_cast<double>(p.z));
    eng::Log::Info("recovery: " + racer_->RacerName() + " " + what + " at z " + z + " (" +
                   std::string(RacerPhaseName(phase)) + ", topography " +
                   std::to_string(racer_->Topography()) + ")");
}

void RacerWatchdog::Update() {
    if (!racer_ || !racerComponent_) return;
    const RacerPhase phase = racer_->Phase();
    const eng::WaypointPath* path = racer_->MainPath();
    if (phase == RacerPhase::Waiting || phase == RacerPhase::Finished || !path || path->Count() == 0) {
        tracking_ = false;
        return;
    }
    const float dt = engine().time().deltaTime();
    const glm::vec3 p = transform().position();
    if (!tracking_) {
        tracking_ = true;
        ResetStall();
        rejoins_ = 0;
        below_ = 0.0f;
        PathHeightAt(*path, p.z, &lastOnPath_);
        lastOnPathTopography_ = racer_->Topography();
    }

    int before = -1;
    const float surface = PathHeightAt(*path, p.z, &before);
    // Where the racer last ran on its path: a put-back takes it there, on the section it had then. A
    // crossing carries it along its path's water, so a fall at the far shore does not send it back across.
    const bool alongPath = phase == RacerPhase::OnPath || phase == RacerPhase::OnWater;
    if (std::abs(p.y - surface) < kOnPathHeight) {
        onPathIndex_ = before;
        onPathY_ = p.y;
    }
    if (alongPath && std::abs(p.y - surface) < kOnPathHeight && before != lastOnPath_) {
        lastOnPath_ = before;
        lastOnPathTopography_ = racer_->Topography();
    } else if (!alongPath && before > lastOnPath_ && p.y > surface - kOnPathHeight) {
        // Off its path over it (a flight, a glide, a jump, a change on the way): it has come this far, and
        // a put-back from under the track brings it back here, not to where it took off. Its own idea of
        // the section is the flight's (the helicopter's is the road's): the section's is taken there.
        lastOnPath_ = before;
        lastOnPathTopography_ = kSectionsTopography;
    }

    // Carried along its path by its follower, a free body sinks into the ground under it: gravity's speed
    // piles up while the follower holds it on the path, until it drops through the ground. Its fall is
    // stopped where it starts to sink.
    if (phase == RacerPhase::OnPath && p.y < surface - kSinkDepth &&
        engine().tweens().IsTweening(gameObject(), true))
        if (eng::RigidBody* body = gameObject().GetComponent<eng::RigidBody>(); body && !body->isKinematic())
            if (const glm::vec3 v = body->velocity(); v.y < 0.0f)
                body->setVelocity(glm::vec3(v.x, 0.0f, v.z));

    // Under the track: nothing the racer does brings it back up. A flight on its tweens passes through
    // rising ground by design and lands by its own rules, so it is left alone while they carry it.
    const bool carried = phase == RacerPhase::Flying && engine().tweens().IsTweening(gameObject(), true);
    float floor = FloorUnder(*path, p.z, before, surface);
    // Stopped on its way up a steep climb of its path (out of deep water onto a high bank) and fallen off
    // it: under the climb it is under the track, as a racer that never came up from the foot is not.
    if (floor < surface && onPathIndex_ == before && onPathY_ > floor + kBelowDepth &&
        path->Point(before + 1).y > path->Point(before).y)
        floor = surface;
    below_ = p.y < floor - kBelowDepth && !carried ? below_ + dt : 0.0f;
    if (below_ >= kBelowTime) {
        // Put back again and again at one place (it sinks there whatever it does): on past that place.
        if (p.z <= lastPutBackZ_ + kProgressStep * 5 && ++putBacksHere_ >= kPutBacksBeforeSkip) {
            int past = before;
            const float beyond = std::max(p.z, lastPutBackZ_) + kSkipAhead;
            while (past < path->Count() - 1 && path->Point(past).z < beyond) ++past;
            past = BeforeFinish(*path, past);
            racer_->PutBack(past, TopographyAt(*path, past));
            Recovered("put back on its path past where it keeps sinking", phase);
            putBacksHere_ = 0;
            below_ = 0.0f;
            rejoins_ = 0;
            ResetStall();
            return;
        }
        if (p.z > lastPutBackZ_ + kProgressStep * 5) putBacksHere_ = 1;
        lastPutBackZ_ = std::max(lastPutBackZ_, p.z);
        int index = std::max(lastOnPath_, 0);
        int topography = lastOnPathTopography_;
        if (topography == kSectionsTopography) {
            index = GroundFrom(*path, index);
            topography = TopographyAt(*path, index);
        }
        racer_->PutBack(index, topography);
        Recovered("put back on its path from under the track", phase);
        below_ = 0.0f;
        rejoins_ = 0;
        ResetStall();
        return;
    }

    if (p.z > furthestZ_ + kProgressStep || p.y > markY_ + kProgressStep) {
        furthestZ_ = std::max(furthestZ_, p.z);
        markY_ = p.y;
        still_ = 0.0f;
        rejoins_ = 0;
        blockedAtFinish_ = 0.0f;
        return;
    }
    markY_ = std::min(markY_, p.y);
    still_ += dt;
    // Its vehicle's speed here comes from the speed table and the saved settings: read once a frame at most.
    std::optional<int> speedHere;
    auto speed = [&] {
        if (!speedHere) speedHere = racer_->VehicleSpeedHere();
        return *speedHere;
    };
    // On its path with a speed, yet nothing carries it (neither its follower nor a manoeuvre's tween): a
    // stall for sure, not a slow stretch, so it need not wait as long.
    const bool idle = phase == RacerPhase::OnPath && !racer_->ChoosesForItself() &&
                      !engine().tweens().IsTweening(gameObject(), true) && speed() > 0;
    idle_ = idle ? idle_ + dt : 0.0f;
    if (idle_ >= kIdleTime) still_ = std::max(still_, kStallTime);

    // Past the buttons with a vehicle that cannot move: nobody can change it any more.
    if (racer_->InFinishStretch() && speed() <= 0 && phase != RacerPhase::Transforming) {
        blockedAtFinish_ += dt;
        if (blockedAtFinish_ >= kFinishStretchWait && racer_->Unblock()) {
            Recovered("given a vehicle that moves in the finish stretch", phase);
            blockedAtFinish_ = 0.0f;
            ResetStall();
        }
        return;
    }

    // A vehicle that cannot move here: the racer's own choice comes first (a bot's draw, the player's press).
    const bool ownLoop = racer_->ChoosesForItself();
    if (still_ < std::min({kStallTime, kOwnChoiceStallTime, kBlockedStallTime})) return;  // below any limit
    float limit = phase == RacerPhase::Blocked || speed() <= 0 ? kBlockedStallTime
                  : ownLoop                                    ? kOwnChoiceStallTime
                                                               : kStallTime;
    if (still_ < limit) return;
    // A bot still choosing vehicles gets itself out in the end, unless it takes far too long.
    if (ownLoop && still_ < kOwnChoiceMaxStall && racer_->SecondsSinceOwnChoice() < kOwnChoiceQuiet) return;
    if (retryIn_ > 0.0f) {
        retryIn_ -= dt;
        return;
    }
    if (speed() <= 0) {
        // Standing where its vehicle cannot go: a new vehicle, if the racer does not choose for itself.
        if (racer_->Unblock()) {
            Recovered("given a vehicle that moves", phase);
            ResetStall();
        } else {
            retryIn_ = kStallTime;  // the player's turn; look again later
        }
        return;
    }
    if (rejoins_ >= kRejoinsBeforePutBack) {
        int ahead = before;
        if (ahead < path->Count() - 1) ++ahead;
        ahead = std::max(BeforeFinish(*path, ahead), std::min(before, ahead));
        racer_->PutBack(std::max(ahead, 0), TopographyAt(*path, std::max(ahead, 0)));
        Recovered("put back on its path ahead after rejoins that did not get it going", phase);
        rejoins_ = 0;
        refused_ = 0;
        ResetStall();
        return;
    }
    if (racer_->Rejoin()) {
        ++rejoins_;
        refused_ = 0;
        Recovered("rejoined its path after standing still", phase);
        ResetStall();
    } else if (++refused_ >= kRefusalsBeforePutBack) {
        // Refused again and again (no waypoint ahead in reach): onto the path ahead, without a rejoin.
        rejoins_ = kRejoinsBeforePutBack;
        refused_ = 0;
    } else {
        retryIn_ = kRetryTime;  // refused: tried again shortly, never dropped
    }
}

}  // namespace sb
