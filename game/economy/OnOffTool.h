#pragma once
// OnOffTool: the developer panel's switch; each press shows or hides its `tool` object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class OnOffTool : public eng::Component {
public:
    eng::Handle<eng::GameObject> tool;

    void SetOnOff();
};

}  // namespace sb
