#pragma once
// CurrencyIcon: the pictures of the game's two currencies, the same on every screen: a coin (a gold disc
// with a star; coins come from factories and buy upgrades) and a bill (a green note with "$"; race money,
// spent on factories). Built of UI images and a label that let the pointer through; they belong to the scene.
#include <glm/glm.hpp>
#include <string>

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class CurrencyIcon {
public:
    // A coin `size` units across, centred on `anchor` of `parent` (fractions, 0,0 bottom left), moved by
    // `offset` units.
    static eng::GameObject& Coin(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                 glm::vec2 anchor, float size, glm::vec2 offset = {0, 0});
    // A bill `width` units wide (and 0.6 of that high), placed as Coin is.
    static eng::GameObject& Bill(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                 glm::vec2 anchor, float width, glm::vec2 offset = {0, 0});
};

}  // namespace sb
