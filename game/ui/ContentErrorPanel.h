#pragma once
// ContentErrorPanel: a full-screen panel that shows why the race content could not be loaded (a broken
// level or data file), so a content author sees the file and element instead of an empty or crashing game.
#include <string>

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace sb {

class ContentErrorPanel {
public:
    // Builds the panel over every other canvas of the scene and returns its root.
    static eng::GameObject& Show(eng::Scene& scene, const std::string& message);
};

}  // namespace sb
