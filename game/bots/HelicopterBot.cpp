#include "game/bots/HelicopterBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"

namespace sb {

void HelicopterBot::Awake() {
    BotVehicle::Awake();
    RegisterOperation("CheckCollider", [this] { CheckCollider(); });
}

void HelicopterBot::OnZone(eng::GameObject& zone) {
    if (zone.CompareTag(Const::WallHelicopter)) {
        if (!Check) return;
        std::optional<int> id = ZoneL(zone);
        ::sb::Bots* b = Bot();
        // A chasm or a wall within the glide down's reach: leaving the helicopter here would come down into
        // it, so the bot flies on, and the zone after that one makes the choice.
        const bool fliesOn = id && b && !Terrain::IsHelicopterOnly(*id) && b->HelicopterSectionAhead();
        if (!fliesOn) {
            Check = false;
            Invoke("CheckCollider", kRearm);
        }
        if (!id) return;
        idPath = *id;
        if (b) {
            b->SetTopographics(idPath);
            if (!fliesOn) b->ProccessBot(idPath);
        }
    } else if (zone.CompareTag(Const::balloon)) {
        Burst(glm::vec3(0.0f, 4.2f, 7.0f));
        zone.SetActive(false);
    }
}

}  // namespace sb
