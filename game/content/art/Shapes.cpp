/*
 * Creates child objects under a given parent and computes the colours they are drawn in. AddTurned
 * converts its angles to a quaternion and hands over to Add, which creates and places the child
 * before attaching its renderer; Group makes a bare child with a position only. No state is kept
 * between calls.
 */
#include "game/content/art/Shapes.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace sb {

eng::MeshRenderer& Shapes::Add(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                               eng::MeshKind kind, const glm::vec4& color, const glm::vec3& position,
                               const glm::vec3& size, const glm::quat& rotation) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    // The layer is copied once, at creation; a later change of the parent's layer is not carried
    // over here.
    go.setLayer(parent.gameObject().layer());
    eng::Transform& t = go.transform();
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(size);
    return go.AddComponent<eng::MeshRenderer>(kind, color);
}

eng::MeshRenderer& Shapes::AddTurned(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                     eng::MeshKind kind, const glm::vec4& color, const glm::vec3& position,
                                     const glm::vec3& size, const glm::vec3& eulerDegrees) {
    return Add(scene, parent, name, kind, color, position, size, eng::QuatFromEuler(eulerDegrees));
}

eng::GameObject& Shapes::Group(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                               const glm::vec3& position) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.setLayer(parent.gameObject().layer());
    go.transform().setLocalPosition(position);
    return go;
}

glm::vec4 Shapes::Rgb(int r, int g, int b, float alpha) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            alpha};
}

glm::vec4 Shapes::Shade(const glm::vec4& c, float k) {
    glm::vec3 rgb(c);
    // Above 1, k - 1 is the share of the way to white: k = 1.1 turns 0.5 into 0.55. The clamp
    // below catches k under 0 or over 2.
    rgb = k <= 1.0f ? rgb * k : glm::mix(rgb, glm::vec3(1.0f), k - 1.0f);
    return glm::vec4(glm::clamp(rgb, 0.0f, 1.0f), c.a);
}

}  // namespace sb
