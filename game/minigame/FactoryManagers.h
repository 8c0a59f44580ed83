#pragma once
// FactoryManagers: the templates of the built factories, by factory id (one instance, `ins`, kept across
// scene loads). A template builds the factory 40 units below its place on the map.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"

namespace sb {

class FactoryManagers : public eng::Component {
public:
    inline static FactoryManagers* ins = nullptr;

    std::vector<eng::Resources::Template> factorys;

    // Builds factory `id` in `scene`, wired before its Awake (like a loaded template). nullptr, logged, when
    // there is no such template or it fails. The object belongs to the scene.
    eng::GameObject* Create(int id, eng::Scene& scene) const;

    ~FactoryManagers() override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sb
