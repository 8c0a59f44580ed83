#pragma once
// GetMoneys: the money pile of one map area. Only the pile of the saved area holds the banked race money;
// the walker standing in its zone picks it up one bill every 0.1 s, and leaving saves what is left and what
// the walker carries.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Text;
}

namespace sb {

class MoveMoney;
class MovePlayer;

class GetMoneys : public eng::Component {
public:
    static constexpr float kPickUpGap = 0.1f;  // seconds between two bills

    int Moneys = 0;
    bool checkGet = false;                             // the walker stands in the zone
    std::vector<eng::Handle<MoveMoney>> ArrayMoneys;   // the pile's bills, bottom first (30)
    std::vector<eng::Handle<MoveMoney>> ArrayMoneys2;  // extra bills flown while the pile holds 3000 or more
    int IdMap = 0;                                     // the map area of this pile
    eng::Handle<eng::Text> textCoin;                   // the amount
    eng::Handle<eng::GameObject> CanvasCoin;           // the sign above the pile
    eng::Handle<MovePlayer> PlayerMovement;            // the walker's model: its "Check" parameter
    eng::Handle<eng::GameObject> target;               // where a leaving bill flies (set by the stack)
    int index = 0;
    int Index2 = 0;

    // Runs DisPlayMoneyOff.
    void SetMoneysPlayer();
    // Saves what is left on the pile, if this pile holds the banked money. The zone exit and the run button
    // call it, each together with the carried money.
    void SaveMoneys();
    void DisPlayMoneyOn();
    void DisPlayMoneyOff();

    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;
    void OnTriggerExit(eng::GameObject& other) override;

private:
    eng::Routine PickUp();
    // The pile took the saved money at set-up; only such a pile writes it back, so walking over the empty
    // pile of an earlier area does not wipe the banked money.
    bool holdsSavedMoney_ = false;
};

}  // namespace sb
