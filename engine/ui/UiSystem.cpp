#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/internal/UiKinds.h"

namespace eng {

namespace {

struct GroupState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
};

// The tint of a widget whose target graphic is being drawn; `groupsInteractable` is what the canvas groups
// on its object and above allow.
glm::vec4 WidgetTint(const Selectable& s, bool groupsInteractable) {
    if (!s.interactable || !s.isActiveAndEnabled() || !groupsInteractable) return s.colors.disabled;
    return s.isPressed() ? s.colors.pressed : s.colors.normal;
}

// The UI walk of one root canvas, run every frame: each object's components are sorted into their UI roles
// in one pass (by type, without casts), and each graphic's widget tint comes from the widgets met on the
// way down instead of a search up the hierarchy per graphic.
class Walk {
public:
    Walk(UiKinds& kinds, std::vector<UiSystem::DrawItem>& out) : kinds_(kinds), out_(out) {}

    // Appends the shown graphics under `canvas`, laid out from `root`, under the groups `above` it.
    void Run(Canvas& canvas, const UiLayout::Node& root, GroupState above) {
        canvas_ = &canvas;
        Visit(canvas.gameObject(), nullptr, root, above);
    }

private:
    // `parent`: the parent's node, or nullptr for the canvas itself (laid out at `root`).
    void Visit(GameObject& obj, const UiLayout::Node* parent, const UiLayout::Node& root, GroupState groups) {
        const RectTransform* rect = nullptr;
        const Graphic* firstGraphic = nullptr;
        bool anyGroup = false;
        const size_t graphics0 = graphics_.size(), selectables0 = selectables_.size();
        for (const auto& c : obj.components()) {
            const uint8_t k = kinds_.Of(*c);
            if (k == 0) continue;
            if ((k & UiKinds::kRect) && !rect) rect = static_cast<const RectTransform*>(c.get());
            if (k & UiKinds::kGroup) anyGroup = true;
            if (k & UiKinds::kGraphic) {
                auto* g = static_cast<Graphic*>(c.get());
                if (!firstGraphic) firstGraphic = g;
                graphics_.push_back({g, k});
            }
            if (k & UiKinds::kSelectable) selectables_.push_back(static_cast<const Selectable*>(c.get()));
        }
        if (anyGroup) groups = ApplyGroups(obj, groups);
        const UiLayout::Node node = parent ? UiLayout::Child(*parent, obj, rect) : root;
        levels_.push_back({selectables0, selectables_.size(), firstGraphic, groups.interactable});

        for (size_t i = graphics0; i < graphics_.size(); ++i) {
            Graphic* g = graphics_[i].first;
            if (!g->enabled()) continue;
            const uint8_t k = graphics_[i].second;
            const auto kind = (k & UiKinds::kImage)  ? UiSystem::GraphicKind::Image
                              : (k & UiKinds::kText) ? UiSystem::GraphicKind::Text
                                                     : UiSystem::GraphicKind::Other;
            out_.push_back({g, canvas_, node, std::clamp(g->color.a, 0.0f, 1.0f) * groups.alpha,
                            groups.blocks, kind, TintOf(*g)});
        }
        graphics_.resize(graphics0);

        for (auto* child : obj.transform().children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf() || c.IsDestroyPending()) continue;
            Visit(c, &node, root, groups);
        }
        levels_.pop_back();
        selectables_.resize(selectables0);
    }

    // One object on the way down from the canvas: its widgets, for the tints of the graphics below it.
    struct Level {
        size_t firstSelectable, endSelectable;  // in selectables_
        const Graphic* firstGraphic;            // a widget's target graphic when it names none
        bool interactable;                      // what the groups on it and above allow
    };

    GroupState ApplyGroups(const GameObject& obj, GroupState inherited) const {
        GroupState s = inherited;
        for (const auto& c : obj.components()) {
            if (!(kinds_.Of(*c) & UiKinds::kGroup)) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (g->enabled() && g->ignoreParentGroups) s = GroupState{};
        }
        for (const auto& c : obj.components()) {
            if (!(kinds_.Of(*c) & UiKinds::kGroup)) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.blocks = s.blocks && g->blocksRaycasts;
            s.interactable = s.interactable && g->interactable;
        }
        return s;
    }

    // The widget is usually on the graphic's own object; a slider's handle or a scrollbar's knob may be the
    // target graphic of a widget a few levels up.
    glm::vec4 TintOf(const Graphic& graphic) const {
        const int top = static_cast<int>(levels_.size()) - 1;
        for (int depth = 0; depth < 4; ++depth) {
            const int at = top - depth;
            if (at < 0) return TintAbove(graphic, -at, 4 - depth);
            const Level& level = levels_[static_cast<size_t>(at)];
            for (size_t i = level.firstSelectable; i < level.endSelectable; ++i) {
                const Selectable* s = selectables_[i];
                if (!s->enabled()) continue;
                const Graphic* target = s->targetGraphic.get();
                if (!target) target = level.firstGraphic;
                if (target == &graphic) return WidgetTint(*s, level.interactable);
            }
        }
        return glm::vec4(1.0f);
    }

    // Widgets above the canvas, `up` levels above it (1: its parent), looking at `levels` objects at most.
    glm::vec4 TintAbove(const Graphic& graphic, int up, int levels) const {
        const Transform* t = &canvas_->transform();
        for (int i = 0; i < up && t; ++i) t = t->parent();
        for (int depth = 0; t && depth < levels; ++depth, t = t->parent()) {
            for (auto* s : t->gameObject().GetComponents<Selectable>()) {
                if (!s->enabled()) continue;
                if (s->TargetGraphic() == &graphic) return s->CurrentTint();
            }
        }
        return glm::vec4(1.0f);
    }

    UiKinds& kinds_;
    Canvas* canvas_ = nullptr;
    std::vector<UiSystem::DrawItem>& out_;
    std::vector<Level> levels_;
    std::vector<const Selectable*> selectables_;
    std::vector<std::pair<Graphic*, uint8_t>> graphics_;
};

}  // namespace

UiSystem::UiSystem(const Application& app) : app_(app), kinds_(std::make_unique<UiKinds>()) {}

UiSystem::~UiSystem() = default;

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
    out.reserve(lastItemCount_);
    Walk walk(*kinds_, out);
    for (auto& r : roots) {
        // Groups above the canvas still apply.
        GroupState above;
        if (Transform* p = r.canvas->transform().parent()) {
            above.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
            above.blocks = CanvasGroup::EffectiveBlocksRaycasts(p->gameObject());
            above.interactable = CanvasGroup::EffectiveInteractable(p->gameObject());
        }
        walk.Run(*r.canvas, UiLayout::CanvasRoot(*r.canvas, app_.screenWidth(), app_.screenHeight()), above);
    }
    lastItemCount_ = out.size();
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
