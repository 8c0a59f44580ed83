#pragma once
// ServiceSetup: puts the outside services into a scene, once per app run: reads the build's service settings
// and creates the analytics and social start-up, attribution, the ad manager (wired to send impression
// revenue to attribution), the interstitial pacing, the app-open ads and the remote configuration loader.
// Each of them survives scene loads; a second call finds them and creates nothing.
namespace eng {
class Scene;
}

namespace sb {

class ServiceSetup {
public:
    static void Build(eng::Scene& scene);
};

}  // namespace sb
