/*
 * Assembles scene objects from coloured primitive shapes, with colliders on the roots of factories
 * and fences rather than on their parts. Shape is the shared step behind factories, walker and
 * fences; bills make their own box, and signs are world-space canvases. Parts are laid out in the
 * local space of their root or model, so moving that parent moves the whole. The scene owns what
 * is built, and the returned references let the caller position, show or relabel it.
 */
#include "game/content/art/MiniGameModels.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/economy/MoveMoney.h"
#include "game/minigame/Factory.h"
#include "game/ui/CurrencyIcon.h"

namespace sb {

namespace {

constexpr float kLabelScale = 0.02f;  // world units per canvas unit of a sign

// The factor k darkens or brightens the colour; the clamp keeps channels in 0..1, and alpha is
// always 1.
glm::vec4 Rgb(glm::vec3 c, float k = 1.0f) { return glm::vec4(glm::clamp(c * k, 0.0f, 1.0f), 1.0f); }

eng::AnimationClip Clip(const std::string& name, float duration, float bob, float bobHz, float tilt,
                        float tiltHz) {
    eng::AnimationClip c;
    c.name = name;
    c.duration = duration;
    c.loop = true;
    c.pose.bobAmplitude = bob;
    c.pose.bobFrequency = bobHz;
    c.pose.tiltDegrees = tilt;
    c.pose.tiltFrequency = tiltHz;
    return c;
}

}  // namespace

// Position is the centre of the shape and size becomes its local scale, so something resting on
// the ground needs half its height as y: the factory base, 0.4 high, sits at 0.2.
eng::GameObject& MiniGameModels::Shape(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                       eng::MeshKind mesh, glm::vec3 position, glm::vec3 size,
                                       glm::vec4 color) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.transform().setLocalPosition(position);
    go.transform().setLocalScale(size);
    go.AddComponent<eng::MeshRenderer>(mesh, color);
    return go;
}

eng::GameObject& MiniGameModels::FactoryModel(eng::Scene& scene, eng::Transform* parent,
                                              const MiniGameMap::Plot& plot) {
    eng::GameObject& root = scene.CreateObject("Factory " + std::to_string(plot.id), parent);
    // Plot coordinates are flat, so site.y becomes world z. Heights below are measured from this
    // root, which starts kRise under the ground.
    root.transform().setPosition({plot.site.x, -Factory::kRise, plot.site.y});
    // The door faces the pay zone.
    if (plot.pad.y < 0)
        root.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 s = plot.size;
    // Covers the body only, lifted by half its height so that it stands on the root's origin;
    // roof, chimneys and door add nothing to it.
    root.AddComponent<eng::BoxCollider>(s, glm::vec3(0.0f, s.y * 0.5f, 0.0f));
    eng::Transform& t = root.transform();
    const glm::vec4 wall = Rgb(plot.color);
    Shape(scene, t, "Base", eng::MeshKind::Box, {0, 0.2f, 0}, {s.x + 0.4f, 0.4f, s.z + 0.4f},
          Rgb(plot.color, 0.6f));
    Shape(scene, t, "Body", eng::MeshKind::Box, {0, s.y * 0.5f, 0}, s, wall);
    // A sawtooth roof: three teeth, each sloping up to a glazed upright face.
    const float tooth = s.z / 3.0f;
    for (int k = 0; k < 3; ++k) {
        // Teeth run from the door side to the back. With s.z 9 each tooth is 3 deep and the
        // centres are at 3, 0 and -3.
        const float z = s.z * 0.5f - tooth * (static_cast<float>(k) + 0.5f);
        eng::GameObject& w = Shape(scene, t, "Roof " + std::to_string(k), eng::MeshKind::Wedge,
                                   {0, s.y + 0.7f, z}, {s.x, 1.4f, tooth}, {0.45f, 0.48f, 0.55f, 1.0f});
        w.transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        // The pane is 0.06 thick and its centre lies 0.03 beyond the tooth's back edge, so it
        // rests against that face instead of sharing its plane.
        Shape(scene, t, "Glazing " + std::to_string(k), eng::MeshKind::Box,
              {0, s.y + 0.7f, z - tooth * 0.5f - 0.03f}, {s.x - 0.6f, 1.0f, 0.06f},
              {0.7f, 0.88f, 1.0f, 1.0f});
    }
    for (int k = 0; k < plot.chimneys; ++k) {
        // Chimneys line up from the left wall, 1.9 apart: with s.x 8 they stand at -2.8, -0.9 and
        // 1. The row isn't checked against the width, so the plot's chimney count has to fit its
        // size.
        const float x = -s.x * 0.5f + 1.2f + 1.9f * static_cast<float>(k);
        // Measured from the ground, so the shaft runs up through the body and shows 3 units above
        // the walls.
        const float h = s.y + 3.0f;
        Shape(scene, t, "Chimney " + std::to_string(k), eng::MeshKind::Cylinder, {x, h * 0.5f, -s.z * 0.25f},
              {1.1f, h, 1.1f}, {0.7f, 0.32f, 0.25f, 1.0f});
        Shape(scene, t, "Chimney top " + std::to_string(k), eng::MeshKind::Cylinder,
              {x, h + 0.15f, -s.z * 0.25f}, {1.3f, 0.3f, 1.3f}, {0.25f, 0.25f, 0.28f, 1.0f});
    }
    // The centre lies 0.05 outside the wall and the door is 0.2 thick, so it stands out by 0.15
    // and its front doesn't flicker against the wall.
    Shape(scene, t, "Door", eng::MeshKind::Box, {0, 1.3f, s.z * 0.5f + 0.05f}, {2.2f, 2.6f, 0.2f},
          {0.3f, 0.22f, 0.18f, 1.0f});
    for (int side : {-1, 1})
        Shape(scene, t, side < 0 ? "Window L" : "Window R", eng::MeshKind::Box,
              {static_cast<float>(side) * s.x * 0.28f, s.y * 0.62f, s.z * 0.5f + 0.05f}, {1.4f, 1.0f, 0.12f},
              {0.75f, 0.9f, 1.0f, 1.0f});
    root.AddComponent<Factory>();
    return root;
}

// Heights start at the model's origin, with the legs reaching from 0 to 0.6. The eyes and visor
// sit at negative z, which makes that side the front.
void MiniGameModels::BuildWalker(eng::Scene& scene, eng::Transform& model) {
    const glm::vec4 skin{1.0f, 0.82f, 0.66f, 1.0f};
    const glm::vec4 shirt{0.2f, 0.5f, 0.95f, 1.0f};
    const glm::vec4 trousers{0.2f, 0.22f, 0.35f, 1.0f};
    const glm::vec4 dark{0.08f, 0.08f, 0.1f, 1.0f};
    for (int side : {-1, 1}) {
        // One offset places all the paired parts: legs at 0.22, arms at 0.572 and eyes at 0.176 to
        // either side. The eye centres land about 0.41 from the head's centre, just at its 0.4
        // radius, so they bulge out.
        const float x = 0.22f * static_cast<float>(side);
        Shape(scene, model, side < 0 ? "Leg L" : "Leg R", eng::MeshKind::Cylinder, {x, 0.3f, 0},
              {0.32f, 0.6f, 0.32f}, trousers);
        Shape(scene, model, side < 0 ? "Arm L" : "Arm R", eng::MeshKind::Box, {x * 2.6f, 1.05f, -0.15f},
              {0.24f, 0.7f, 0.24f}, shirt);
        Shape(scene, model, side < 0 ? "Eye L" : "Eye R", eng::MeshKind::Sphere, {x * 0.8f, 1.98f, -0.36f},
              {0.13f, 0.13f, 0.13f}, dark);
    }
    Shape(scene, model, "Body", eng::MeshKind::Cylinder, {0, 1.05f, 0}, {0.95f, 0.95f, 0.7f}, shirt);
    Shape(scene, model, "Head", eng::MeshKind::Sphere, {0, 1.9f, 0}, {0.8f, 0.8f, 0.8f}, skin);
    Shape(scene, model, "Cap", eng::MeshKind::Cylinder, {0, 2.25f, 0}, {0.82f, 0.16f, 0.82f},
          {0.95f, 0.75f, 0.2f, 1.0f});
    Shape(scene, model, "Visor", eng::MeshKind::Box, {0, 2.2f, -0.45f}, {0.6f, 0.06f, 0.35f},
          {0.95f, 0.75f, 0.2f, 1.0f});
}

std::shared_ptr<const eng::AnimatorController> MiniGameModels::WalkerAnimations() {
    auto c = std::make_shared<eng::AnimatorController>("walker");
    // With status and Check both 1, the conditions of Walk and CarryIdle hold too, so the stricter
    // state is added first. Idle has no conditions and serves as the default. In the walk clips
    // 0.5 s at 4 Hz makes two whole bobs, so the loop closes without a jump.
    c->AddState(
        {"CarryWalk", {{Const::status, 1}, {Const::Check, 1}}, Clip("CarryWalk", 0.5f, 0.08f, 4.0f, 0, 0)});
    c->AddState({"Walk", {{Const::status, 1}}, Clip("Walk", 0.5f, 0.12f, 4.0f, 6.0f, 2.0f)});
    c->AddState({"CarryIdle", {{Const::Check, 1}}, Clip("CarryIdle", 1.2f, 0.03f, 0.8f, 0, 0)});
    const int idle = c->AddState({"Idle", {}, Clip("Idle", 1.2f, 0.04f, 0.8f, 0, 0)});
    c->setDefaultState(idle);
    return c;
}

// No local position is set, so the bill rests at the slot's origin. Its resting height is 0.12 in
// the slot's units, which matters for the spacing of stacked slots.
MoveMoney& MiniGameModels::Bill(eng::Scene& scene, eng::Transform& slot, const std::string& name) {
    eng::GameObject& go = scene.CreateObject(name, &slot);
    // At rest a bill lies turned 90 degrees about z, so its thin side (local x) is its height.
    go.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    go.transform().setLocalScale({0.12f, 0.8f, 0.45f});
    go.AddComponent<eng::MeshRenderer>(eng::MeshKind::Box, glm::vec4(0.3f, 0.72f, 0.35f, 1.0f));
    auto& bill = go.AddComponent<MoveMoney>();
    go.SetActive(false);
    return bill;
}

eng::GameObject& MiniGameModels::Fence(eng::Scene& scene, const std::string& name,
                                       const MiniGameMap::Rect& rect) {
    const glm::vec2 c = rect.Centre();
    const glm::vec2 size = rect.Size();
    eng::GameObject& root = scene.CreateObject(name);
    root.transform().setPosition({c.x, 0.0f, c.y});
    // Reaches from the ground to 2.6, a little above the 2.2 high posts, and fills the whole
    // rectangle although the rails are thinner.
    root.AddComponent<eng::BoxCollider>(glm::vec3(size.x, 2.6f, size.y), glm::vec3(0.0f, 1.3f, 0.0f));
    const glm::vec4 wood{0.62f, 0.42f, 0.25f, 1.0f};
    // The longer side decides the direction of the rails; a square counts as running along x.
    const bool alongX = size.x >= size.y;
    const float length = alongX ? size.x : size.y;
    const float thick = alongX ? size.y : size.x;
    for (float y : {0.8f, 1.7f})
        Shape(scene, root.transform(), "Rail", eng::MeshKind::Box, {0, y, 0},
              alongX ? glm::vec3(length, 0.25f, thick * 0.4f) : glm::vec3(thick * 0.4f, 0.25f, length), wood);
    // Both ends get a post: length 10 gives 4 posts about 3.33 apart. The minimum of 2 covers
    // fences shorter than 3 and keeps the division by posts - 1 from being by zero.
    const int posts = std::max(2, static_cast<int>(length / 3.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float u = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        Shape(scene, root.transform(), "Post", eng::MeshKind::Box,
              alongX ? glm::vec3(u, 1.1f, 0) : glm::vec3(0, 1.1f, u), {thick * 0.6f, 2.2f, thick * 0.6f},
              wood * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    }
    return root;
}

eng::Text& MiniGameModels::Sign(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                glm::vec3 position, glm::vec2 size, glm::vec4 backColor,
                                const std::string& text, float tiltDegrees) {
    eng::GameObject& root = scene.CreateObject(name, &parent);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1, 0, 0)));
    root.transform().setLocalScale(glm::vec3(kLabelScale));
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    auto& rect = root.AddComponent<eng::RectTransform>();
    // Dividing by the scale makes size a world size: 4 by 1 becomes 200 by 50 canvas units, shown
    // at 0.02 each. The corner radius, icon and font size derive from that height, here 15, 47.5
    // and 35.
    rect.sizeDelta = size / kLabelScale;

    eng::GameObject& back = scene.CreateObject("Back", &root.transform());
    back.AddComponent<eng::RectTransform>().Stretch();
    auto& image = back.AddComponent<eng::Image>();
    image.color = backColor;
    image.cornerRadius = rect.sizeDelta.y * 0.3f;
    image.raycastTarget = false;

    // Every sign counts money: the bill says so, left of the amount.
    CurrencyIcon::Bill(scene, root.transform(), "Bill", {0.2f, 0.5f}, rect.sizeDelta.y * 0.95f);
    eng::GameObject& label = scene.CreateObject("Text", &root.transform());
    auto& textRect = label.AddComponent<eng::RectTransform>();
    textRect.Stretch();
    // Set after Stretch so that it holds: the label keeps the right 64 percent of the width and
    // leaves the rest to the bill.
    textRect.anchorMin = {0.36f, 0.0f};
    auto& t = label.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = rect.sizeDelta.y * 0.7f;
    t.bold = true;
    t.wrap = false;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return t;
}

}  // namespace sb
