#pragma once
// LosePanel: the race screens' lose panel: title, the sad racer, next level by video and try again.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

namespace screens {
struct ScreenRefs;
}

class LosePanel {
public:
    static void Build(eng::Scene& scene, eng::Transform& top, screens::ScreenRefs& b);
};

}  // namespace sb
