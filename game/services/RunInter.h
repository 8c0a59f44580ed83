#pragma once
// RunInter: paces interstitials: at most one per ManagerAds::timeShowAds seconds of game time, the interval
// counting from the last interstitial shown. A break with no interstitial loaded, or with another ad on
// screen, shows none and leaves the next break free to try. Created once; survives scene loads.
#include "engine/scene/Component.h"

namespace sb {

class RunInter : public eng::Component {
public:
    inline static RunInter* ins = nullptr;

    bool CheckFirst = false;  // a request has been made; the countdown runs from then on
    float timeRun = 0;        // seconds until the next interstitial may be shown

    // The pacing gate, asked at the game's natural breaks.
    void RunInterIn();

    // The pacing of the app run: the existing one, or a new object "RunInter" in `scene`.
    static RunInter& Create(eng::Scene& scene);

    ~RunInter() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace sb
