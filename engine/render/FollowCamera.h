#pragma once
// FollowCamera: keeps its object (usually a Camera) at an offset from a target and looking at a point
// near it, with optional smoothing. Serves the race camera behind and above the racer, the finish
// cameras and the mini-game's top-down view. Owned by its GameObject; the target is held weakly.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class FollowCamera : public Component {
public:
    Handle<GameObject> target;
    glm::vec3 offset{0.0f, 7.0f, -10.0f};    // camera position relative to the target
    glm::vec3 lookOffset{0.0f, 1.0f, 6.0f};  // the point looked at, relative to the target
    // When true both offsets turn with the target's yaw (rotation about y); otherwise they are world axes.
    bool followYaw = false;
    // Exponential smoothing rates per second; 0 snaps every frame.
    float positionSmoothing = 0;
    float rotationSmoothing = 0;

    // Jumps to the wanted placement at once (after a teleport or when shown).
    void Snap();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool Wanted(glm::vec3& position, glm::quat& rotation) const;
};

}  // namespace eng
