#pragma once
// StartScreen: the race screens' start screen: level, coins, settings, the upgrade offers, the developer
// panel in builds that carry it, and the start button at the bottom.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

namespace screens {
struct ScreenRefs;
}

class StartScreen {
public:
    static void Build(eng::Scene& scene, eng::Transform& top, screens::ScreenRefs& b);
};

}  // namespace sb
