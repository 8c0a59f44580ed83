#pragma once
// proccessMoney: the stack of bills the mini-game walker carries (one instance, `ins`). It takes bills from
// the piles, pays them into build plots one at a time and saves the carried money.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class GetMoneys;
class MoveMoney;
class MovePlayer;

class proccessMoney : public eng::Component {
public:
    inline static proccessMoney* ins = nullptr;

    // Bills shown for an amount: one per 100 below 3000, 30 from 3000 on.
    static int BillsOf(int money) { return money >= 3000 ? 30 : money / 100; }

    int Moneys = 0;                                       // carried money
    std::vector<eng::Handle<MoveMoney>> ArrayMoneys;      // the carried stack, bottom first (30)
    std::vector<eng::Handle<MoveMoney>> ArrayMoneys2;     // extra bills paid out from 3000 on (10)
    eng::Handle<::sb::MovePlayer> MovePlayer;             // the walker's model: its "Check" parameter
    std::vector<eng::Handle<::sb::GetMoneys>> GetMoneys;  // the piles, by map area
    int index = 0;
    int index2 = 0;
    int idMap = 0;                        // the map area at scene start
    eng::Handle<eng::GameObject> target;  // where a paid bill flies (set by the build plot)

    // Pays one bill: carried - 100, saved at once, shown, and the carry pose dropped at 0.
    void SetMoney();
    // Saves the carried money.
    void SetMoneyGame();
    // Shows the bills the carried money calls for and makes the top one the current pile's target.
    void DisPlayMoneyOn();
    // Sends the bills that are no longer carried to `target`.
    void DisPlayMoneyOff();

    ~proccessMoney() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sb
