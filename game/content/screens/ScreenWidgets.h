#pragma once
// ScreenWidgets: the pieces every race screen is built from: the canvas's reference units and colours,
// centred and stretched UI objects, painted boxes, labels, buttons bound to EventUi handlers, the vehicle
// pictures and the opening animations of the panels, and ScreenRefs, the components the screens fill in.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

namespace eng {
class AnimatorController;
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace eng

namespace sb {

class CanvaManagers;
class EventUi;
class UpdateVehicle;

namespace screens {

// Reference units of the portrait canvas.
inline constexpr float kW = 1080.0f;
inline constexpr float kH = 1920.0f;

inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kInk{0.13f, 0.15f, 0.22f, 1.0f};
inline const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};
inline const glm::vec4 kDim{0.05f, 0.06f, 0.12f, 0.65f};
inline const glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};  // opaque: nothing of the race shows through a panel
inline const glm::vec4 kGreen{0.22f, 0.74f, 0.32f, 1.0f};
inline const glm::vec4 kOrange{0.98f, 0.55f, 0.15f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
inline const glm::vec4 kGrey{0.62f, 0.64f, 0.70f, 1.0f};
inline const glm::vec4 kRed{0.90f, 0.25f, 0.25f, 1.0f};

// The components of the canvas that the screens fill in as they are built.
struct ScreenRefs {
    CanvaManagers* screens = nullptr;
    EventUi* ui = nullptr;
    UpdateVehicle* offers = nullptr;
};

using Handler = void (EventUi::*)();

// A UI object centred on `anchor` of its parent (fractions, 0,0 bottom-left) with a fixed size, moved by
// `offset` units.
eng::GameObject& Node(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 size, glm::vec2 offset = {0, 0});
// A UI object covering its parent, shown or hidden.
eng::GameObject& Panel(eng::Scene& scene, eng::Transform& parent, const std::string& name, bool shown);
eng::Image& Paint(eng::GameObject& go, glm::vec4 colour, float radius, bool catchesPointer = false);
eng::GameObject& Box(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec4 colour, float radius, glm::vec2 offset = {0, 0});
// A full-screen dark layer that also keeps the pointer off what lies behind.
void Backdrop(eng::Scene& scene, eng::Transform& parent);
eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour = kInk,
                 glm::vec2 offset = {0, 0});
// A white label over a dark copy of itself a few units lower, readable over the race picture; the copy
// follows whatever text the label is given later.
eng::Text& ShadowLabel(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, const std::string& text, float fontSize);
eng::Text& StretchLabel(eng::Scene& scene, eng::Transform& parent, const std::string& text, float fontSize,
                        glm::vec4 colour = kWhite);
void Bind(eng::Button& button, EventUi& ui, Handler handler);
// A rounded button with a caption, bound to an EventUi handler.
eng::Button& MakeButton(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec4 colour, const std::string& caption, float fontSize,
                        EventUi& ui, Handler handler, glm::vec2 offset = {0, 0});
// One picture per VehicleId inside `parent`, all hidden; the screens show the level's one.
std::vector<eng::Handle<eng::GameObject>> Pictures(eng::Scene& scene, eng::Transform& parent, float size);
// An animation that only calls the panel's steps at the given times.
std::shared_ptr<const eng::AnimatorController> Opening(const std::vector<eng::AnimationClip::Event>& events);

}  // namespace screens
}  // namespace sb
