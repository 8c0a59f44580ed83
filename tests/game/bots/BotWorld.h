#pragma once
// A small race scene for one bot: the speed data, a start screen holding the pool, the effects, a game
// controller (for the models' animation relay), a level path set of four straight lanes along +z on flat
// "line" ground, waypoint markers on the player's lane and the bot built by BotRacer (bot 1, lane x = 4).
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bots/Bots.h"
#include "game/content/BotRacer.h"
#include "game/core/GameController.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/core/TrackLayers.h"
#include "game/race/EffectsManager.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/SetSpeed.h"
#include "support/TestEngine.h"
#include "tests/game/core/PrefSandbox.h"

struct BotWorld {
    static constexpr float kLaneX = 4.0f;     // bot 1's lane
    static constexpr float kMarkerX = -4.0f;  // markers stand on the player's lane
    static constexpr float kStep = 10.0f;     // waypoint spacing; marker i is at z = 10 i
    static constexpr int kWaypoints = 101;    // z = 0 .. 1000
    static constexpr float kFinishZ = 1000.0f;

    // markers: the waypoint indices that get a marker (every one when empty).
    explicit BotWorld(std::vector<int> markers = {}) {
        sb::Pref::SetLevel(1);
        test.LoadScene("bots", [&](eng::Scene& s) {
            s.CreateObject("InforPlayer").AddComponent<sb::InforPlayer>();
            screens = &s.CreateObject("Screens").AddComponent<sb::CanvaManagers>();
            effects = &sb::EffectsManager::Create(s);

            eng::GameObject& poolObject = s.CreateObject("Pool");
            auto& pool = poolObject.AddComponent<sb::PoolLevel>();
            eng::GameObject& setObject = s.CreateObject("Level 1 paths", &poolObject.transform());
            auto& set = setObject.AddComponent<sb::PathManagerInLevel>();
            const float lanes[4] = {-4.0f, 4.0f, -12.0f, 12.0f};
            for (int k = 0; k < 4; ++k) {
                eng::GameObject& p = s.CreateObject("Path lane " + std::to_string(k), &setObject.transform());
                set.paths[static_cast<size_t>(k)] = &p.AddComponent<eng::WaypointPath>();
                for (int i = 0; i < kWaypoints; ++i)
                    s.CreateObject("Node", &p.transform())
                        .transform()
                        .setLocalPosition({lanes[k], 0.0f, kStep * static_cast<float>(i)});
                eng::GameObject& f =
                    s.CreateObject("Finish lane " + std::to_string(k), &setObject.transform());
                f.transform().setLocalPosition({lanes[k], 0.0f, kFinishZ});
                set.targetFinish[static_cast<size_t>(k)] = &f.transform();
            }
            // One fly path per lane: from 5 above z = 500 down to 0.5 above the ground at z = 580.
            sb::ListPath fly;
            for (int k = 0; k < 4; ++k) {
                eng::GameObject& p =
                    s.CreateObject("Fly 0 lane " + std::to_string(k), &setObject.transform());
                fly.pathsFly[static_cast<size_t>(k)] = &p.AddComponent<eng::WaypointPath>();
                for (glm::vec2 zy :
                     {glm::vec2(500.0f, 5.0f), glm::vec2(540.0f, 3.0f), glm::vec2(580.0f, 0.5f)})
                    s.CreateObject("Node", &p.transform())
                        .transform()
                        .setLocalPosition({lanes[k], zy.y, zy.x});
            }
            set.ListPath.push_back(fly);
            pool.levels.push_back(&set);

            if (markers.empty())
                for (int i = 0; i < kWaypoints; ++i) markers.push_back(i);
            for (int i : markers) {
                eng::GameObject& m = s.CreateObject("W" + std::to_string(i) + ".Point");
                m.setLayer(sb::TrackLayers::Marker);
                m.transform().setPosition({kMarkerX, 0.0f, kStep * static_cast<float>(i)});
                m.AddComponent<eng::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), true);
            }

            eng::GameObject& ground = s.CreateObject("P02 ground");
            ground.setTag("line");
            ground.setLayer(sb::TrackLayers::Ground);
            ground.transform().setPosition({0.0f, -3.0f, 500.0f});
            ground.AddComponent<eng::BoxCollider>(glm::vec3(60.0f, 6.0f, 2200.0f), glm::vec3(0.0f), false);

            game = &s.CreateObject("GameController").AddComponent<sb::GameController>();
            bot = &sb::BotRacer::Create(s, 1, 0);
            game->bots.push_back(bot);
        });
        // The pool is filled 0.1 s after the scene starts, and the bot then stands at the start line.
        test.Run(0.2f);
    }

    // A trigger zone across the bot's lane, from z to z + depth.
    eng::GameObject& Zone(const std::string& name, const std::string& tag, float z, float depth = 3.0f) {
        eng::GameObject& o = scene().CreateObject(name);
        o.setTag(tag);
        o.setLayer(sb::TrackLayers::Zone);
        o.transform().setPosition({kLaneX, 0.0f, z});
        o.AddComponent<eng::BoxCollider>(glm::vec3(6.0f, 11.0f, depth), glm::vec3(0.0f, 2.5f, depth * 0.5f),
                                         true);
        return o;
    }

    void StartRace() { bot->Continute(); }

    // Completes a change into vehicle v (the animation included), with no progress check.
    bool Become(int v) {
        bot->Proccess(v);
        return RunUntil([this] { return !bot->checkConvert; }, 2.0f);
    }
    // Puts the bot at z on its lane, standing (follower paused).
    void StandAt(float z) {
        bot->PauseBot();
        bot->transform().setPosition({kLaneX, 0.0f, z});
    }

    bool RunUntil(const std::function<bool()>& pred, float seconds) {
        const int n = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (pred()) return true;
            test.Frame();
        }
        return pred();
    }
    void Run(float seconds) { test.Run(seconds); }
    float Z() const { return bot->transform().position().z; }
    float Speed() const { return bot->sm->speed(); }
    eng::Scene& scene() { return *test.engine->scenes().activeScene(); }

    eng::LogCapture quiet;  // the bare game controller reports the content it lacks
    PrefSandbox pref;
    testing_support::TestEngine test{"bots"};
    sb::CanvaManagers* screens = nullptr;
    sb::EffectsManager* effects = nullptr;
    sb::GameController* game = nullptr;
    sb::Bots* bot = nullptr;
};
