#pragma once
// UiMiniGame: the mini-game's screen (one instance, `Ins`): the coin and carried-money counters, the coin
// reward pop-up and the run button, shown 3 s after the scene starts, that leaves for the next race.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace sb {

class UiMiniGame : public eng::Component {
public:
    inline static UiMiniGame* Ins = nullptr;
    static constexpr float kRunButtonDelay = 3.0f;

    eng::Handle<eng::Button> Btn_Run;
    eng::Handle<eng::Text> Coin1Txt;      // coins
    eng::Handle<eng::Text> Coin2Txt;      // carried money
    int CountLv = 1;                      // number of level templates
    eng::Handle<eng::GameObject> UiCoin;  // the coin reward pop-up
    eng::Handle<eng::Text> CoinGetTxt;    // its amount

    void SetCoin2(int coin1, int coin2);
    void SetCoinGet(int coin);
    void SetBtn();
    // Saves the carried money, moves both level counters on and loads "Playing". Past the designed levels
    // the template is drawn from 2..CountLv.
    void Btn_RunGame();

    ~UiMiniGame() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sb
