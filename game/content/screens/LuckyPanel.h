#pragma once
// LuckyPanel: the race screens' lucky panel: the place, the counted-up reward, the lucky wheel, claim by
// video and decline.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

namespace screens {
struct ScreenRefs;
}

class LuckyPanel {
public:
    static void Build(eng::Scene& scene, eng::Transform& top, screens::ScreenRefs& b);
};

}  // namespace sb
