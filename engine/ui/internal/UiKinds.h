#pragma once
// UiKinds: which UI roles a component plays (layout rect, canvas group, graphic, image, text, widget), found
// once per component type and remembered, so that the UI walk of every frame needs no dynamic_cast.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace eng {

class Component;

class UiKinds {
public:
    enum : uint8_t {
        kRect = 1,
        kGroup = 2,
        kGraphic = 4,
        kImage = 8,
        kText = 16,
        kSelectable = 32,
    };

    // The roles of the component's own (most derived) type.
    uint8_t Of(const Component& component);

private:
    // A type's roles never change; keyed by its type_info, unique per type in one program.
    std::unordered_map<const std::type_info*, uint8_t> byType_;
};

}  // namespace eng
