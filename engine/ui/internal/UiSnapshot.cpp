/*
 * Runs the UI draw list and writes a JSON entry for each screen-space graphic, keeping the list's
 * order, so later entries lie on top of earlier ones.
 */
#include "engine/ui/internal/UiSnapshot.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

nlohmann::json UiSnapshot::Describe(Engine& engine) {
    const int width = engine.app().screenWidth(), height = engine.app().screenHeight();
    nlohmann::json items = nlohmann::json::array();
    for (const UiSystem::DrawItem& item : engine.ui().DrawList(engine.scenes())) {
        if (!item.canvas->isScreenSpace()) continue;
        // Multiplying by the scale turns canvas units into pixels, and y is flipped to measure
        // from the top. With height 600, scale 2, r.y 10 and r.height 40, the top edge is at 600 -
        // 50 * 2 = 500.
        const float scale = item.canvas->ScaleFactor(width, height);
        const UiRect r = UiLayout::Bounds(item.node);
        GameObject& object = item.graphic->gameObject();
        nlohmann::json entry = {
            {"object", object.name()},
            {"x", r.x * scale},
            {"y", static_cast<float>(height) - (r.y + r.height) * scale},
            {"w", r.width * scale},
            {"h", r.height * scale},
            {"alpha", item.alpha},
        };
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) entry["text"] = text->text;
        // The key is left out when the widget is not interactable or a canvas group lets rays
        // through.
        if (Selectable* widget = UiSystem::WidgetOf(object);
            widget && widget->IsInteractable() && item.blocksRaycasts)
            entry["widget"] = widget->gameObject().name();
        items.push_back(std::move(entry));
    }
    return {{"screen", {width, height}}, {"items", std::move(items)}};
}

}  // namespace eng
