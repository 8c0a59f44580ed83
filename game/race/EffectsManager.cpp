/*
 * Builds the race's effect objects once, all hidden, and afterwards only moves, shows, restarts or
 * hides them by index, so a request creates nothing. Each request finds its object through At,
 * which logs and yields nullptr for a bad index or a lost object, and the request then skips that
 * object. Requests that display something end in Show. Create has to fill the lists first, since
 * At rejects every index of an empty list.
 */
#include "game/race/EffectsManager.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/race/EffectObject.h"

namespace sb {

EffectsManager* EffectsManager::instance = nullptr;

namespace {

constexpr int kRacers = 4;

// An object's place in the returned list equals the number in its name, so "EffectRipple 5" is
// entry 5.
std::vector<eng::Handle<eng::GameObject>> MakeEffects(eng::Scene& scene, eng::Transform& parent,
                                                      const std::string& name, int count, EffectKind kind,
                                                      glm::vec4 tint, float size) {
    std::vector<eng::Handle<eng::GameObject>> out;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& go = scene.CreateObject(name + " " + std::to_string(i), &parent);
        go.AddComponent<EffectObject>(kind, EffectObject::DefaultLifetime(kind), tint, size);
        go.SetActive(false);
        out.emplace_back(&go);
    }
    return out;
}

}  // namespace

EffectsManager& EffectsManager::Create(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("EffectsManager");
    auto& m = root.AddComponent<EffectsManager>();
    eng::Transform& t = root.transform();
    m.effects =
        MakeEffects(scene, t, "EffectBalloon", kRacers, EffectKind::Burst, {1.0f, 0.35f, 0.45f, 1.0f}, 1.5f);
    // Two per racer: 2 * 4 gives entries 0 to 7, and racer 3 owns the last pair, 6 and 7.
    m.effectsRipple = MakeEffects(scene, t, "EffectRipple", 2 * kRacers, EffectKind::Ripple,
                                  {0.85f, 0.95f, 1.0f, 0.8f}, 2.0f);
    m.effectWins = MakeEffects(scene, t, "EffectWin", 2, EffectKind::Win, {1.0f, 0.85f, 0.2f, 1.0f}, 4.0f);
    m.EffectTrails =
        MakeEffects(scene, t, "EffectTrail", 2 * kRacers, EffectKind::Trail, {1.0f, 1.0f, 1.0f, 0.7f}, 0.3f);
    m.effectWins[0]->transform().setLocalPosition({-3.0f, 3.0f, 0.0f});
    m.effectWins[1]->transform().setLocalPosition({3.0f, 3.0f, 0.0f});
    return m;
}

void EffectsManager::Awake() { instance = this; }

void EffectsManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's, so a later one that has taken over in
    // Awake stays reachable.
    if (instance == this) instance = nullptr;
}

eng::GameObject* EffectsManager::At(const std::vector<eng::Handle<eng::GameObject>>& list, const char* field,
                                    int i) const {
    // The range check comes before any access: with 8 entries, 7 passes while 8 and -1 are logged.
    if (i < 0 || i >= static_cast<int>(list.size())) {
        eng::Log::Error(std::string("EffectsManager: ") + field + " has no element " + std::to_string(i) +
                        " (size " + std::to_string(list.size()) + ")");
        return nullptr;
    }
    // A valid index is not enough, because the handle in that slot may no longer lead to an
    // object.
    eng::GameObject* go = list[static_cast<size_t>(i)].get();
    if (!go)
        eng::Log::Error(std::string("EffectsManager: ") + field + "[" + std::to_string(i) + "] is missing");
    return go;
}

void EffectsManager::Show(eng::GameObject& effect) {
    // A second request while the effect still plays reuses the same object and plays it again from the start.
    if (effect.activeSelf()) {
        if (auto* e = effect.GetComponent<EffectObject>()) e->Restart();
        return;
    }
    effect.SetActive(true);
}

void EffectsManager::CreateEffect(int i, const glm::vec3& pos) {
    if (eng::GameObject* e = At(effects, "effects", i)) {
        // The position is set before Show, so the effect never appears at its previous spot; one
        // that still plays jumps to pos and starts over.
        e->transform().setPosition(pos);
        Show(*e);
    }
}

void EffectsManager::CreateEffectRipple(int i, const glm::vec3& pos) {
    if (eng::GameObject* e = At(effectsRipple, "effectsRipple", i)) {
        e->transform().setPosition(pos);
        Show(*e);
    }
}

void EffectsManager::EndEffectRipple(int x1, int x2) {
    // Each index is looked up on its own, so a bad x1 does not keep x2 from being hidden.
    if (eng::GameObject* e = At(effectsRipple, "effectsRipple", x1)) e->SetActive(false);
    if (eng::GameObject* e = At(effectsRipple, "effectsRipple", x2)) e->SetActive(false);
}

void EffectsManager::CreateEffWin() {
    if (eng::GameObject* e = At(effectWins, "effectWins", 0)) Show(*e);
    if (eng::GameObject* e = At(effectWins, "effectWins", 1)) Show(*e);
}

void EffectsManager::EffectTrail(int x1, int x2) {
    // No position is passed: a trail shows wherever its own transform and parent put it.
    if (eng::GameObject* e = At(EffectTrails, "EffectTrails", x1)) Show(*e);
    if (eng::GameObject* e = At(EffectTrails, "EffectTrails", x2)) Show(*e);
}

}  // namespace sb
