#pragma once
// ToolButtons: the numbered buttons of the developer panel, built from a template under a tool's object.
#include <functional>

#include "engine/scene/Resources.h"

namespace eng {
class Component;
}

namespace sb {

class ToolButtons {
public:
    // Builds `count` buttons with `make` under owner's object, named and labelled 1..count; a click on
    // button i calls onClick(i). Returns how many took a click (a copy without an eng::Button is reported).
    static int Build(eng::Component& owner, const eng::Resources::Template& make, int count,
                     std::function<void(int)> onClick);
};

}  // namespace sb
