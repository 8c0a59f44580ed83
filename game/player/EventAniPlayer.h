#pragma once
// EventAniPlayer: on every vehicle model of every racer, relays the end event of the model's
// transformation clip ("EventEndAni") to the racer that owns the model: the player's controller applies
// its pending transformation, a bot takes its new vehicle.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class Bots;
class MoveController;

class EventAniPlayer : public eng::Component {
public:
    bool IsPlayer = false;               // the model belongs to the player's racer
    eng::Handle<MoveController> Player;  // the player's controller, looked up on every enabling
    eng::Handle<::sb::Bots> Bot;         // the owning bot, looked up on every enabling
    int idBot = 0;                       // index into the game controller's bots list

    // The transformation clip has ended.
    void EventEndAni();

    void Awake() override;
    void OnEnable() override;

private:
    // Takes the owner from the game controller; false (logged) when it cannot be found.
    bool FindOwner();
};

}  // namespace sb
