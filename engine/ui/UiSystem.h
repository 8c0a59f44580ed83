#pragma once
// UiSystem: orders the UI of all live scenes (canvas sorting order, then hierarchy: later siblings on top)
// and turns pointer input into presses, drags and clicks on the topmost widget. Owned by Engine; the
// pointers it returns belong to their scenes and are valid until the next scene change.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class Application;
class Canvas;
class GameObject;
class Graphic;
class Input;
class SceneManager;
class Selectable;
class UiKinds;

class UiSystem {
public:
    // What a graphic is, so that drawing needs no cast.
    enum class GraphicKind : uint8_t { Other, Image, Text };

    // One shown graphic, back to front, with where it sits on its canvas.
    struct DrawItem {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // its root canvas
        UiLayout::Node node;
        float alpha = 1;  // colour alpha times the canvas groups' opacity
        bool blocksRaycasts = true;
        GraphicKind kind = GraphicKind::Other;
        // The widget tint it is drawn with: the current normal, pressed or disabled colour of the enabled
        // Selectable (on its object or up to three levels above) whose target graphic it is, else white.
        glm::vec4 tint{1.0f};
    };

    // The screen size (for the canvas scale) is read from `app` on every call.
    explicit UiSystem(const Application& app);
    ~UiSystem();

    // Every shown graphic under every enabled root canvas, back to front: canvases by sorting order (ties:
    // scene order, then creation order), inside a canvas depth first with parents under their children
    // and later siblings on top.
    std::vector<DrawItem> DrawList(SceneManager& scenes) const;

    // Frame step 2: a pointer going down on an interactable widget presses it; while held the widget gets
    // drags; released over the same widget it is clicked (a Button fires onClick).
    void ProcessInput(Input& input, SceneManager& scenes);

    // The widget a press at (x, y) in window pixels would reach: the topmost graphic that catches the
    // pointer (raycastTarget, shown, not under a group that lets rays through) decides, and its nearest
    // enabled Selectable (itself or an ancestor) takes the press if interactable. Returns nullptr when
    // nothing is hit, or the hit graphic belongs to no widget or to a non-interactable one: both block
    // what lies behind. World-space canvases are not hit.
    Selectable* HitTest(float screenX, float screenY, SceneManager& scenes) const;
    // The object of the topmost graphic catching the pointer at (x, y), or nullptr.
    GameObject* RaycastObject(float screenX, float screenY, SceneManager& scenes) const;

    // The widget a press on `object` goes to: the first enabled Selectable on it or its nearest ancestor.
    static Selectable* WidgetOf(GameObject& object);

    // The widget the pointer went down on and still holds, or nullptr.
    Selectable* pressed() const { return pressed_.get(); }

    // Canvases list themselves here from their first activation to their destruction (Canvas does it).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Hit {
        GameObject* object = nullptr;
        Selectable* target = nullptr;  // interactable widget taking the press
        Canvas* canvas = nullptr;
    };
    Hit Raycast(float screenX, float screenY, SceneManager& scenes) const;
    glm::vec2 ToCanvas(const Canvas* canvas, float screenX, float screenY) const;
    void Release(float screenX, float screenY, SceneManager& scenes, bool click);

    const Application& app_;
    std::vector<Canvas*> canvases_;   // in the order they were listed
    std::unique_ptr<UiKinds> kinds_;  // the UI roles of component types, learnt as the walk meets them
    mutable size_t lastItemCount_ = 0;
    Handle<Selectable> pressed_;
    Handle<Canvas> pressedCanvas_;
};

}  // namespace eng
