#include "game/content/screens/ScreenWidgets.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VehicleId.h"
#include "game/ui/EventUi.h"
#include "game/ui/VehicleIcon.h"

namespace sb::screens {

// A UI object centred on `anchor` of its parent (fractions, 0,0 bottom-left) with a fixed size, moved by
// `offset` units.
eng::GameObject& Node(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 size, glm::vec2 offset) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(offset);
    return go;
}

eng::GameObject& Panel(eng::Scene& scene, eng::Transform& parent, const std::string& name, bool shown) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    go.SetActive(shown);
    return go;
}

eng::Image& Paint(eng::GameObject& go, glm::vec4 colour, float radius, bool catchesPointer) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    image.raycastTarget = catchesPointer;
    return image;
}

eng::GameObject& Box(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec4 colour, float radius, glm::vec2 offset) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    Paint(go, colour, radius);
    return go;
}

// A full-screen dark layer that also keeps the pointer off what lies behind.
void Backdrop(eng::Scene& scene, eng::Transform& parent) {
    eng::GameObject& go = scene.CreateObject("Backdrop", &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    Paint(go, kDim, 0, true);
}

eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour,
                 glm::vec2 offset) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.color = colour;
    return label;
}

// A white label over a dark copy of itself a few units lower, readable over the race picture; the copy
// follows whatever text the label is given later.
eng::Text& ShadowLabel(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, const std::string& text, float fontSize) {
    eng::Text& label = Label(scene, parent, name, anchor, size, text, fontSize, kWhite);
    label.shadowOffset = {5, -6};
    label.shadowColor = kShade;
    return label;
}

eng::Text& StretchLabel(eng::Scene& scene, eng::Transform& parent, const std::string& text, float fontSize,
                        glm::vec4 colour) {
    eng::GameObject& go = scene.CreateObject("Label", &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.color = colour;
    return label;
}

void Bind(eng::Button& button, EventUi& ui, Handler handler) {
    eng::Handle<EventUi> h(&ui);
    button.onClick.AddListener([h, handler] {
        if (EventUi* e = h.get()) (e->*handler)();
    });
}

// A rounded button with a caption, bound to an EventUi handler.
eng::Button& MakeButton(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec4 colour, const std::string& caption, float fontSize,
                        EventUi& ui, Handler handler, glm::vec2 offset) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    Paint(go, colour, size.y * 0.5f, true);
    auto& button = go.AddComponent<eng::Button>();
    Bind(button, ui, handler);
    if (!caption.empty()) StretchLabel(scene, go.transform(), caption, fontSize);
    return button;
}

// One picture per VehicleId inside `parent`, all hidden; the screens show the level's one.
std::vector<eng::Handle<eng::GameObject>> Pictures(eng::Scene& scene, eng::Transform& parent, float size) {
    std::vector<eng::Handle<eng::GameObject>> out;
    for (int id = 0; id < VehicleId::Count; ++id) {
        eng::GameObject& pic = VehicleIcon::Build(scene, parent, id, size, true);
        pic.SetActive(false);
        out.emplace_back(&pic);
    }
    return out;
}

// An animation that only calls the panel's steps at the given times.
std::shared_ptr<const eng::AnimatorController> Opening(const std::vector<eng::AnimationClip::Event>& events) {
    eng::AnimationClip clip;
    clip.name = "Open";
    clip.duration = events.empty() ? 0.0f : events.back().time;
    clip.events = events;
    auto c = std::make_shared<eng::AnimatorController>("panel");
    c->AddState(eng::AnimatorController::State{"Open", {}, clip});
    return c;
}

}  // namespace sb::screens
