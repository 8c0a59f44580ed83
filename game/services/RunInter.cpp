#include "game/services/RunInter.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/FullScreenAd.h"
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
    ManagerAds* ads = ManagerAds::ins;
    if (!ads) {
        eng::Log::Error("RunInter: no ManagerAds");
        return;
    }
    // Never one full-screen ad over another (a rewarded video pays out while it is still up, and its
    // reward may lead here): this break passes, the next one asks again.
    if (FullScreenAd::OnScreen()) {
        eng::Log::Info("RunInter: an ad is on screen; no interstitial at this break");
        return;
    }
    eng::Log::Warning("RunInter");
    // The interval runs from an interstitial that showed; a try without one leaves the next break free.
    if (ads->ShowInterstitial()) timeRun = ads->timeShowAds;
}

}  // namespace sb
