#pragma once
// Camera: a perspective view with its sky gradient and distance fog. Of the active, enabled cameras the
// one with the highest depth draws (the last enabled wins a tie). Owned by its GameObject.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    float depth = 0;
    // Sky gradient: the zenith colour blends down to the horizon colour, which also fills below it.
    glm::vec4 skyTop{0.36f, 0.62f, 0.95f, 1.0f};
    glm::vec4 skyHorizon{0.80f, 0.91f, 1.0f, 1.0f};
    // Linear distance fog from fogStart to fogEnd (world units from the camera).
    bool fog = true;
    glm::vec4 fogColor{0.80f, 0.91f, 1.0f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;

    // The camera looks along its transform's +z with +y up.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // Screen points are in pixels with (0, 0) at the top left of a width x height screen.
    // z of the result is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int width, int height) const;
    Ray ScreenPointToRay(const glm::vec2& screen, int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
    uint64_t enableOrder_ = 0;
};

}  // namespace eng
