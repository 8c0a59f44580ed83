#include "game/vehicles/Rock.h"

#include <glm/glm.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"

namespace sb {

void Rock::DestroyRock() {
    if (eng::GameObject* intact = RockParent.get()) intact->SetActive(false);
    gameObject().setTag(Const::None);
    for (const auto& handle : RockChildsBody) {
        eng::RigidBody* body = handle.get();
        if (!body) continue;
        body->setIsKinematic(false);
        const int x = Const::RandomInt2(kSideMin, kSideMax);
        const int z = Const::RandomInt2(kForwardMin, kForwardMax);
        body->AddForce(glm::vec3(static_cast<float>(x), kUpImpulse, static_cast<float>(z)),
                       eng::ForceMode::Impulse);
    }
    if (AudioManager* a = AudioManager::instance) a->Sfx(a->Rocks[IsWater ? 1 : 0], kSoundVolume);
}

Rock& Rock::Attach(eng::GameObject& zone, eng::GameObject& rock, const std::vector<eng::RigidBody*>& pieces,
                   bool inWater) {
    Rock& r = zone.AddComponent<Rock>();
    r.RockParent = &rock;
    r.IsWater = inWater;
    for (eng::RigidBody* body : pieces) r.RockChildsBody.emplace_back(body);
    return r;
}

}  // namespace sb
