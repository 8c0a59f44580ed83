#pragma once
// ManagerRandomRotation: the blurred pictures of one vehicle button's reel; SetImage makes them all fully
// transparent once the reel has come to rest.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

namespace sb {

class ManagerRandomRotation : public eng::Component {
public:
    std::vector<eng::Handle<eng::Image>> img;

    void SetImage();
};

}  // namespace sb
