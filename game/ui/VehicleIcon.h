#pragma once
// VehicleIcon: builds the picture of a vehicle for the screens out of a few coloured shapes (the UI draws
// images as rounded rects) and, when asked, a short name under it. The objects belong to the scene.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class VehicleIcon {
public:
    // The short name shown under vehicle id's picture ("RUN", "CAR" ...); "" for an id outside 0..9.
    static const char* ShortName(int id);
    // The main colour of the vehicle's picture.
    static glm::vec4 Colour(int id);

    // The picture of vehicle id as a new object stretched over `parent`, which should be about `size`
    // canvas units square. Its shapes let the pointer through. Every Image made is appended to `images`
    // when given.
    static eng::GameObject& Build(eng::Scene& scene, eng::Transform& parent, int id, float size,
                                  bool withLabel, std::vector<eng::Handle<eng::Image>>* images = nullptr);
};

}  // namespace sb
