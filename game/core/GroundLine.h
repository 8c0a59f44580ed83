#pragma once
// GroundLine: the landing line ("line" ground of the track) at a racer's feet: what a glide or a jump
// comes down on, and the section it belongs to.
#include <glm/glm.hpp>

namespace eng {
class GameObject;
class PhysicsWorld;
}  // namespace eng

namespace sb {

class GroundLine {
public:
    // The line whose top lies between `above` over the feet and `below` under them (its top height in
    // *surfaceY), or the line the feet are inside of (then *surfaceY is left alone); nullptr when neither.
    static eng::GameObject* AtFeet(eng::PhysicsWorld& physics, const glm::vec3& feet, float above,
                                   float below, float* surfaceY);
};

}  // namespace sb
