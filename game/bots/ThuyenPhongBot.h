#pragma once
// ThuyenPhongBot: the kayak's component of a bot. As the canoe, and a rock stops its lake crossing where it
// is and starts a vehicle choice.
#include "game/bots/CanoBot.h"

namespace sb {

class MoveCano;

class ThuyenPhongBot : public CanoBot {
public:
    eng::Handle<::sb::MoveCano> MoveCano;

    void SetRock(eng::GameObject& zone);

protected:
    void OnZone(eng::GameObject& zone) override;
};

}  // namespace sb
