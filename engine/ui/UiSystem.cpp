#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

struct GroupState {
    float alpha = 1;
    bool blocks = true;
};

// The UI is walked every frame: components are looked at in place, without a list made per object.
GroupState ApplyGroups(const GameObject& obj, GroupState inherited) {
    GroupState s = inherited;
    bool any = false;
    for (const auto& c : obj.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        any = true;
        if (g->ignoreParentGroups) s = GroupState{};
    }
    if (!any) return s;
    for (const auto& c : obj.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.blocks = s.blocks && g->blocksRaycasts;
    }
    return s;
}

void Collect(GameObject& obj, const UiLayout::Node& node, GroupState groups, Canvas* canvas,
             std::vector<UiSystem::DrawItem>& out) {
    groups = ApplyGroups(obj, groups);
    for (const auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        out.push_back({g, canvas, node, std::clamp(g->color.a, 0.0f, 1.0f) * groups.alpha, groups.blocks});
    }
    for (auto* child : obj.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf() || c.IsDestroyPending()) continue;
        Collect(c, UiLayout::Child(node, c), groups, canvas, out);
    }
}

}  // namespace

UiSystem::UiSystem(const Application& app) : app_(app) {}

Selectable* UiSystem::WidgetOf(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (auto* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<UiSystem::DrawItem> UiSystem::DrawList(SceneManager& scenes) const {
    struct Root {
        Canvas* canvas;
        int order;
        size_t scene;
        uint64_t id;
    };
    std::vector<Root> roots;
    auto live = scenes.liveScenes();
    for (Canvas* c : canvases_) {
        const GameObject& go = c->gameObject();
        if (go.IsDestroyPending() || !go.activeInHierarchy() || !c->enabled() || !c->isRootCanvas()) continue;
        auto scene = std::find(live.begin(), live.end(), &go.scene());
        if (scene == live.end()) continue;
        roots.push_back({c, c->sortingOrder, static_cast<size_t>(scene - live.begin()), c->InstanceId()});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        return std::tie(a.order, a.scene, a.id) < std::tie(b.order, b.scene, b.id);
    });

    std::vector<DrawItem> out;
    for (auto& r : roots) {
        // Groups above the canvas still apply.
        GroupState above;
        if (Transform* p = r.canvas->transform().parent()) {
            above.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
            above.blocks = CanvasGroup::EffectiveBlocksRaycasts(p->gameObject());
        }
        Collect(r.canvas->gameObject(),
                UiLayout::CanvasRoot(*r.canvas, app_.screenWidth(), app_.screenHeight()), above, r.canvas,
                out);
    }
    return out;
}

glm::vec2 UiSystem::ToCanvas(const Canvas* canvas, float x, float y) const {
    if (!canvas) return {x, static_cast<float>(app_.screenHeight()) - y};
    return canvas->ScreenToCanvas(x, y, app_.screenWidth(), app_.screenHeight());
}

UiSystem::Hit UiSystem::Raycast(float x, float y, SceneManager& scenes) const {
    auto items = DrawList(scenes);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->canvas->isScreenSpace() || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!UiLayout::Contains(it->node, ToCanvas(it->canvas, x, y))) continue;
        Hit h;
        h.object = &it->graphic->gameObject();
        h.canvas = it->canvas;
        Selectable* s = WidgetOf(*h.object);
        if (s && s->IsInteractable()) h.target = s;
        return h;
    }
    return {};
}

Selectable* UiSystem::HitTest(float x, float y, SceneManager& scenes) const {
    return Raycast(x, y, scenes).target;
}

GameObject* UiSystem::RaycastObject(float x, float y, SceneManager& scenes) const {
    return Raycast(x, y, scenes).object;
}

void UiSystem::Release(float x, float y, SceneManager& scenes, bool click) {
    Handle<Selectable> s = pressed_;
    pressed_.reset();
    if (!s) return;
    s->pressed_ = false;
    glm::vec2 p = ToCanvas(pressedCanvas_.get(), x, y);
    s->OnPointerUp(p);
    if (click && s && Raycast(x, y, scenes).target == s.get()) s->OnPointerClick();
}

void UiSystem::ProcessInput(Input& input, SceneManager& scenes) {
    const float x = input.PointerX(), y = input.PointerY();
    if (input.PointerDown()) {
        if (pressed_) Release(x, y, scenes, false);  // a press that never saw its release
        Hit h = Raycast(x, y, scenes);
        if (h.target) {
            pressed_ = h.target;
            pressedCanvas_ = h.canvas;
            h.target->pressed_ = true;
            h.target->OnPointerDown(ToCanvas(h.canvas, x, y));
        }
    }
    if (!pressed_) return;
    if (input.PointerUp()) {
        Release(x, y, scenes, true);
        return;
    }
    if (!input.PointerHeld() || !pressed_->IsInteractable()) {
        Release(x, y, scenes, false);  // the pointer was lost, or the widget went away under it
        return;
    }
    Handle<Selectable> s = pressed_;
    s->OnDrag(ToCanvas(pressedCanvas_.get(), x, y));
    if (s) s->pressed_ = Raycast(x, y, scenes).target == s.get();
}

}  // namespace eng
