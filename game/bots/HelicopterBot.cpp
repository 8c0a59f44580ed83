#include "game/bots/HelicopterBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"

namespace sb {

void HelicopterBot::Awake() {
    BotVehicle::Awake();
    RegisterOperation("CheckCollider", [this] { CheckCollider(); });
}

void HelicopterBot::OnZone(eng::GameObject& zone) {
    if (zone.CompareTag(Const::WallHelicopter)) {
        if (!Check) return;
        Check = false;
        Invoke("CheckCollider", kRearm);
        std::optional<int> id = ZoneL(zone);
        if (!id) return;
        idPath = *id;
        if (::sb::Bots* b = Bot()) {
            b->SetTopographics(idPath);
            b->ProccessBot(idPath);
        }
    } else if (zone.CompareTag(Const::balloon)) {
        Burst(glm::vec3(0.0f, 4.2f, 7.0f));
        zone.SetActive(false);
    }
}

}  // namespace sb
