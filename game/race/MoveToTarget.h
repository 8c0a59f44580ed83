#pragma once
// MoveToTarget: on a racer, shows the racer's result pose from its saved place (win 10, otherwise 9) and can
// move the racer to a point first. The level content decides when to call it; touching zones does nothing.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class Vehicle;

class MoveToTarget : public eng::Component {
public:
    static constexpr int kWinStatus = 10;
    static constexpr int kLoseStatus = 9;

    int idPl = 0;                                // racer index: 0 the player, 1..3 the bots
    std::vector<eng::Handle<Vehicle>> vehicles;  // the racer's models; only the runner (0) is posed
    int index = 0;                               // the racer's place once Finish has run

    void Finish();
    // Moves the racer to pos over `time` whole seconds (OutQuad), then poses it by the finishers counted when
    // the move started.
    eng::Routine MoveTo(eng::GameObject& pos, int time);

    void Start() override;

private:
    void Pose(int place) const;
};

}  // namespace sb
