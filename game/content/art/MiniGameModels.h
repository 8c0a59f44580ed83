#pragma once
// MiniGameModels: the look of the factory map's pieces, built from the renderer's flat-coloured shapes:
// factories (body, sawtooth roof, chimneys, door), the walker, bills, fences and floating labels. The objects
// belong to the scene they are built in.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/MeshKind.h"
#include "game/content/track/MiniGameMap.h"

namespace eng {
class AnimatorController;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace eng

namespace sb {

class MoveMoney;

class MiniGameModels {
public:
    // A shape under `parent` at a local position and size.
    static eng::GameObject& Shape(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                  eng::MeshKind mesh, glm::vec3 position, glm::vec3 size, glm::vec4 color);
    // A built factory at its site, standing 40 below it (it rises when shown), its door towards the pad.
    static eng::GameObject& FactoryModel(eng::Scene& scene, eng::Transform* parent,
                                         const MiniGameMap::Plot& plot);
    // The walker's body parts under `model`, its front towards local -z.
    static void BuildWalker(eng::Scene& scene, eng::Transform& model);
    // The walker's animations: idle and walk ("status" 0, 1), each with and without money ("Check").
    static std::shared_ptr<const eng::AnimatorController> WalkerAnimations();
    // A hidden bill at the home spot `slot` (its parent while at rest).
    static MoveMoney& Bill(eng::Scene& scene, eng::Transform& slot, const std::string& name);
    // A fence with posts along a rectangle of the ground.
    static eng::GameObject& Fence(eng::Scene& scene, const std::string& name, const MiniGameMap::Rect& rect);
    // A floating money sign (world-space canvas): a bill and a label, tipped back by tiltDegrees about x so
    // that it faces a camera looking down at that angle; returns the label.
    static eng::Text& Sign(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                           glm::vec3 position, glm::vec2 size, glm::vec4 backColor, const std::string& text,
                           float tiltDegrees);
};

}  // namespace sb
