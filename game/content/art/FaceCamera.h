#pragma once
// FaceCamera: turns its object about the vertical axis so that its +z faces the camera that draws
// (the emoji over the player stays readable from the race camera and the finish cameras alike).
// Owned by its GameObject.
#include "engine/scene/Component.h"

namespace sb {

class FaceCamera : public eng::Component {
public:
    void LateUpdate() override;
};

}  // namespace sb
