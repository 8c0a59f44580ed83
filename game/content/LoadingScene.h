#pragma once
// LoadingScene: the composition of the loading screen "Loading": the managers that live for the whole app
// run (audio, ads, interstitial pacing, app-open ads, analytics, attribution, remote configuration, the map
// manager) and the loading bar with its LoadGameManager.
namespace eng {
class Scene;
}

namespace sb {

class LoadingScene {
public:
    static constexpr const char* kName = "Loading";

    static void Build(eng::Scene& scene);
};

}  // namespace sb
