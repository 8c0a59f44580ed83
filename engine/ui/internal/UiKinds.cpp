/*
 * Sorts components into UI roles as a bit mask, running the casts on the first component of a type
 * and answering later ones from the map.
 */
#include "engine/ui/internal/UiKinds.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

uint8_t UiKinds::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto it = byType_.find(type);
    if (it != byType_.end()) return it->second;
    // The tests are independent because roles overlap: a Text is also a Graphic, so it gets 4 + 16
    // = 20. A type with no role is stored as 0.
    uint8_t kinds = 0;
    if (dynamic_cast<const RectTransform*>(&component)) kinds |= kRect;
    if (dynamic_cast<const CanvasGroup*>(&component)) kinds |= kGroup;
    if (dynamic_cast<const Graphic*>(&component)) kinds |= kGraphic;
    if (dynamic_cast<const Image*>(&component)) kinds |= kImage;
    if (dynamic_cast<const Text*>(&component)) kinds |= kText;
    if (dynamic_cast<const Selectable*>(&component)) kinds |= kSelectable;
    byType_.emplace(type, kinds);
    return kinds;
}

}  // namespace eng
