#pragma once
// HouseAdBanner: the house banner: a strip across the bottom (or the top) of the screen, drawn over every
// scene. It lets presses through, so it never takes one meant for a control beneath it (a house banner
// has nothing to open). The object lives in the persistent scene until Dismiss.
#include "engine/scene/Component.h"

namespace eng {
class Engine;
}

namespace sb {

class HouseAdBanner : public eng::Component {
public:
    static constexpr int kSortingOrder = 20000;
    static constexpr float kHeight = 160;  // canvas units of the 1080 x 1920 reference screen

    bool top = false;

    static HouseAdBanner& Open(eng::Engine& engine, bool top);
    void Dismiss();
};

}  // namespace sb
