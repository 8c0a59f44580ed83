#pragma once
// Toollv: a developer row of `lv` numbered buttons built from the template `Ob`; a press only logs
// "Button :" and the button's index.
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"

namespace sb {

class Toollv : public eng::Component {
public:
    eng::Resources::Template Ob;  // builds one button (an object with an eng::Button) under a parent
    int lv = 0;

    void Onclick(int index);

    void Start() override;
};

}  // namespace sb
