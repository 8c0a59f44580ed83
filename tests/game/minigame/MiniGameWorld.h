#pragma once
// The "MiniGame" scene on a headless engine with Pref on a fresh folder: set the saved keys, Load(), then
// reach the map's pieces by name and walk the walker by placing it or by the stick.
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/content/MiniGameScene.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/MoveMoney.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/BuildFactory.h"
#include "game/minigame/MapMiniGameManager.h"
#include "game/minigame/UiMiniGame.h"
#include "game/vehicles/MovePlayer.h"
#include "tests/game/core/PrefSandbox.h"

struct MiniGameWorld {
    PrefSandbox pref;  // before the engine, so the engine goes first
    testing_support::TestEngine t{"minigame"};

    eng::Scene& Load() { return t.LoadScene(sb::MiniGameScene::kName, sb::MiniGameScene::Build); }
    eng::Scene& scene() const { return *t.engine->scenes().activeScene(); }
    eng::GameObject& Find(const std::string& name) const {
        eng::GameObject* g = scene().Find(name);
        if (!g) throw std::runtime_error("no object " + name);
        return *g;
    }
    eng::GameObject& walker() const { return Find("Player"); }
    sb::MovePlayer& model() const { return *walker().GetComponentInChildren<sb::MovePlayer>(); }
    sb::GetMoneys& pile(int area) const {
        return *Find("Money pile " + std::to_string(area)).GetComponent<sb::GetMoneys>();
    }
    sb::BuildFactory& plot(int id) const {
        return *sb::MapMiniGameManager::instance->minigames[static_cast<size_t>(id)]
                    ->GetComponent<sb::BuildFactory>();
    }
    // Puts the walker's feet on the ground at (x, z); the physics step after the next frame's sees it there.
    void Place(glm::vec2 xz) const { walker().transform().setPosition({xz.x, 0.05f, xz.y}); }
    void PlaceOnPad(int id) const {
        sb::BuildFactory& b = plot(id);
        glm::vec3 p = b.target->transform().position();
        Place({p.x, p.z});
    }
    void PlaceOnPile(int area) const {
        glm::vec3 p = pile(area).transform().position();
        Place({p.x, p.z});
    }

    // Holds the stick at (h, v) (length at most 1); (0, 0) lets it go.
    void Stick(glm::vec2 dir) const {
        eng::Joystick* stick = scene().FindObjectOfType<eng::Joystick>();
        eng::UiRect r = stick->GetComponent<eng::RectTransform>()->WorldRect();
        glm::vec2 c = r.center() + dir * (std::min(r.width, r.height) * 0.5f * stick->handleRange);
        if (dir == glm::vec2(0.0f)) {
            stick->OnPointerUp(c);
        } else if (!stick->isHeld()) {
            stick->OnPointerDown(c);
        } else {
            stick->OnDrag(c);
        }
    }

    static int Shown(const std::vector<eng::Handle<sb::MoveMoney>>& bills) {
        int n = 0;
        for (auto& b : bills)
            if (b && b->gameObject().activeSelf()) ++n;
        return n;
    }
};
