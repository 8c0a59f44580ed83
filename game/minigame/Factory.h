#pragma once
// Factory: a built factory. Each time it is shown it rises 40 units over 1 s, so its template stands 40
// below its final place.
#include "engine/scene/Component.h"

namespace sb {

class Factory : public eng::Component {
public:
    static constexpr float kRise = 40.0f;
    static constexpr float kRiseTime = 1.0f;

    void OnEnable() override;
};

}  // namespace sb
