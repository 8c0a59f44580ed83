#pragma once
// SettingsPanel: the race screens' settings panel: music and sound switches and a close button.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class SettingUi;
namespace screens {
struct ScreenRefs;
}

class SettingsPanel {
public:
    static void Build(eng::Scene& scene, eng::Transform& top, screens::ScreenRefs& b, SettingUi& settings);
};

}  // namespace sb
