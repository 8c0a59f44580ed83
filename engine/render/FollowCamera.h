#pragma once
// FollowCamera: keeps its object (usually a Camera) at an offset from a target and looking at a point
// near it, with optional smoothing. Serves the race camera behind and above the racer, the finish
// cameras and the mini-game's top-down view. Owned by its GameObject; the target is held weakly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    // How far (world units) the smoothed position may trail the wanted one up or down; 0: no limit. Keeps
    // a target that drops or climbs fast at its place on the screen.
    float maxVerticalLag = 0;
    // When true the camera turns every frame (no rotation lag) so that the target's focus point (below)
    // stays where the offsets put it on the screen, wherever the smoothing or a rise takes the camera.
    bool aimEveryFrame = false;
    // Shapes on these layers (bit n = layer n; 0: none) must never hide the target: when one comes between
    // the target's point `focusHeight` above its origin and the camera, the camera rises over it (by up
    // to maxRise), or else moves in front of it.
    uint32_t occluderLayers = 0;
    float focusHeight = 1.0f;
    float maxRise = 14.0f;

    // Jumps to the wanted placement at once (after a teleport or when shown).
    void Snap();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool Wanted(glm::vec3& position, glm::quat& rotation) const;
    // The turn of both offsets (identity unless followYaw) and the point looked at; need a target.
    glm::quat Yaw() const;
    glm::vec3 LookPoint() const;
    glm::quat AimAtFocus(const glm::vec3& position) const;
    // `position`, or the nearest place above it (or in front of the occluder) with a clear view.
    glm::vec3 ClearView(const glm::vec3& position) const;
};

}  // namespace eng
