/*
 * Sets the canoe's speed from the section zone it enters; a zone with another tag, or one that
 * yields no section number, changes nothing.
 */
#include "game/bots/CanoBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void CanoBot::OnZone(eng::GameObject& zone) {
    if (zone.CompareTag(Const::WayPoint)) SetWayPoint(zone);
}

void CanoBot::SetWayPoint(eng::GameObject& zone) {
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    ::sb::SetSpeed* s = Speed();
    ::sb::Bots* b = Bot();
    if (!s || !b) return;
    const int t = idPath;
    if (t == Terrain::Stairs || t == Terrain::Chasm || t == Terrain::Cliff || t == Terrain::Stones ||
        t == Terrain::Trail || t == Terrain::Wall)
        s->SetSpeedBotNow(0);
    // This runs after the stop as well, so on Stairs or Wall the zero is only the value the
    // section's speed is eased in from.
    s->SetSpeedBot(b->GetSpeedcanoBot(idPath), 0.1f);
}

}  // namespace sb
