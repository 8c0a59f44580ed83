#pragma once
// TurnUi: a developer toggle that hides or shows the three in-race UI groups together.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class TurnUi : public eng::Component {
public:
    eng::Handle<eng::GameObject> InGame;
    eng::Handle<eng::GameObject> InGame2;
    eng::Handle<eng::GameObject> InGame3;

    // All three take the opposite of InGame's current visibility.
    void Btn_turnUi();
};

}  // namespace sb
