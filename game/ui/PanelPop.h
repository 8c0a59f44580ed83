#pragma once
// PanelPop: a panel card that grows into place each time it is shown.
#include "engine/scene/Component.h"

namespace sb {

class PanelPop : public eng::Component {
public:
    float from = 0.6f;       // starting uniform scale
    float duration = 0.35f;  // seconds to full size

    void OnEnable() override;
};

}  // namespace sb
