#include "game/services/RunInter.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/ManagerAds.h"

namespace sb {

RunInter& RunInter::Create(eng::Scene& scene) {
    if (ins) return *ins;
    return scene.CreateObject("RunInter").AddComponent<RunInter>();
}

RunInter::~RunInter() {
    if (ins == this) ins = nullptr;
}

void RunInter::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void RunInter::Awake() {
    ins = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void RunInter::Start() {
    CheckFirst = false;
    timeRun = 0;
}

void RunInter::Update() {
    if (CheckFirst && timeRun > 0) timeRun -= engine().time().deltaTime();
}

void RunInter::RunInterIn() {
    CheckFirst = true;
    if (timeRun > 0) return;
    eng::Log::Warning("RunInter");
    ManagerAds* ads = ManagerAds::ins;
    if (!ads) {
        eng::Log::Error("RunInter: no ManagerAds");
        return;
    }
    timeRun = ads->timeShowAds;
    ads->ShowInterstitial();
}

}  // namespace sb
