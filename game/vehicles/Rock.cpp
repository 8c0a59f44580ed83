#include "game/vehicles/Rock.h"

#include <glm/glm.hpp>

#include "engine/app/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"

namespace sb {

void Rock::DestroyRock() {
    if (eng::GameObject* intact = RockParent.get()) intact->SetActive(false);
    gameObject().setTag(Const::None);
    // Where no one watches (the simulator), the flying pieces would only cost physics steps: they go at once.
    const bool show = engine().app().animatesLooks();
    for (const auto& handle : RockChildsBody) {
        eng::RigidBody* body = handle.get();
        if (!body) continue;
        // Drawn either way, so that the race's random sequence is the same.
        const int x = Const::RandomInt2(kSideMin, kSideMax);
        const int z = Const::RandomInt2(kForwardMin, kForwardMax);
        if (!show) {
            body->gameObject().SetActive(false);
            continue;
        }
        body->setIsKinematic(false);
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
