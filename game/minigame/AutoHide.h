#pragma once
// AutoHide: hides its object a set time after each time it is shown, so a one-off effect (the cloud of a
// completed factory, the coin pop-up) plays again when it is next shown.
#include "engine/scene/Component.h"

namespace sb {

class AutoHide : public eng::Component {
public:
    AutoHide() = default;
    explicit AutoHide(float seconds) : seconds(seconds) {}

    float seconds = 1.5f;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace sb
