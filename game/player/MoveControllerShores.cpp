// MoveController: the hand-over from one water to the next. A crossing ends at the far shore on the water,
// where the next section's zones normally reach it. Deep water, or a next water well above or below, puts
// them out of its reach: the boat is then carried over the shore into them, and the next crossing starts
// from there.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/path/PathFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/MoveController.h"

namespace sb {

namespace {

// Zones of one lane lie at its x; lanes are at least 7 apart.
constexpr float kLaneSlack = 0.5f;

// The object tagged `tag` on the lane at x that `pick` accepts, or nullptr.
template <class Pick>
const eng::GameObject* LaneObject(const eng::Scene& scene, const std::string& tag, float x, Pick pick) {
    for (const eng::GameObject* o : scene.FindWithTag(tag))
        if (std::abs(o->transform().position().x - x) <= kLaneSlack && pick(*o)) return o;
    return nullptr;
}

}  // namespace

void MoveController::CrossOnToNextWater() {
    if (!checkCano || !VehicleId::IsBoat(shownVehicle) || isTransforming || shoreMove_.IsPlaying()) return;
    const glm::vec3 p = transform().position();
    const eng::Scene& scene = gameObject().scene();
    // The water crossed: the one whose lake point (its far shore) the glide reached.
    const eng::GameObject* crossedLake = LaneObject(scene, Const::Lake, p.x, [&](const eng::GameObject& o) {
        return std::abs(o.transform().position().z - p.z) <= kLakeReached;
    });
    const std::optional<int> crossed =
        crossedLake ? ZoneNames::SectionIndex(crossedLake->name()) : std::nullopt;
    if (!crossed || *crossed + 1 <= zoneSection)
        return;  // the next section met already: its own rule goes on
    const int next = *crossed + 1;
    auto ofNext = [next](const eng::GameObject& o) { return ZoneNames::SectionIndex(o.name()) == next; };
    const eng::GameObject* zone = LaneObject(scene, Const::WayPoint, p.x, ofNext);
    const eng::GameObject* lake = LaneObject(scene, Const::Lake, p.x, ofNext);
    const std::optional<int> id = zone ? ZoneNames::TwoDigitsAfter(zone->name(), 'L') : std::nullopt;
    if (!id || !Terrain::IsWater(*id) || !lake) return;  // dry land next: the boat stays for a change

    // The next crossing aims at that water's point from now on (leaving this lake's zone keeps it).
    PosCano = lake->transform().position();
    // Over the shore into the next section's zone, at its start's height: straight up first when that is
    // higher (the bank stands over deep water), along the far shore, then straight down when it is lower.
    // Never far under the track on the way: the path climbs the bank before the shore and drops after it.
    const glm::vec3 shore = zone->transform().position();
    const float over = std::max(p.y, shore.y);
    const glm::vec3 into(p.x, shore.y, shore.z + kLakeReached);
    std::vector<glm::vec3> legs{glm::vec3(p.x, over, p.z), glm::vec3(p.x, over, into.z), into};
    SetKinematic(true);
    if (eng::PathFollower* f = sm.get()) f->Pause();
    isPause = true;
    MoveOverShore(std::move(legs), 0, next, *id);
}

void MoveController::MoveOverShore(std::vector<glm::vec3> legs, size_t leg, int section, int topography) {
    if (leg >= legs.size()) {
        // Its zone met on the way, that zone's rule starts the crossing; met nowhere (a zone moved or gone),
        // the boat takes the section here.
        if (zoneSection < section) {
            Pref::SetTopographicPref(topography);
            MoveCanoUp();
        }
        return;
    }
    const glm::vec3 to = legs[leg];
    eng::Handle<MoveController> self(this);
    shoreMove_ = eng::Tweens::Move(transform(), to, glm::distance(transform().position(), to) / kMoveSpeed)
                     .SetEase(eng::Ease::Linear)
                     .OnComplete([self, legs = std::move(legs), leg, section, topography]() mutable {
                         if (MoveController* m = self.get())
                             m->MoveOverShore(std::move(legs), leg + 1, section, topography);
                     });
}

}  // namespace sb
