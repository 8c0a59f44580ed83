#pragma once
// HudScreen: the in-race HUD of the race screens: the progress bars at the top, the replay button, the
// count-down and the three vehicle buttons with their reels and cool-down overlays.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

namespace screens {
struct ScreenRefs;
}

class HudScreen {
public:
    static void Build(eng::Scene& scene, eng::Transform& top, screens::ScreenRefs& b);
};

}  // namespace sb
