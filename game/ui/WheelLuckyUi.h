#pragma once
// WheelLuckyUi: sequences the lucky panel: the place block 0.4 s after it opens, then, called by the
// panel's opening animation, the reward count-up (Run2), the wheel and its video button (Run3) and, 2 s
// after Run4, the decline button.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace sb {

class WheelLuckyUi : public eng::Component {
public:
    static constexpr float kPlaceDelay = 0.4f;
    static constexpr float kCountUp = 1.0f;
    static constexpr float kDeclineDelay = 2.0f;

    eng::Handle<eng::GameObject> IndexWin;  // the place block
    eng::Handle<eng::GameObject> CoinWin;   // the reward block
    eng::Handle<eng::GameObject> WheelLucky;
    eng::Handle<eng::GameObject> Btn_WatchAds;
    eng::Handle<eng::GameObject> Btn_NoThanks;
    eng::Handle<eng::Text> Txt_DoladWIn;  // "+ " and the counted-up reward

    void Run1();
    void Run2();
    void Run3();
    void Run4();
    void DisPlayBtnNoThanks();

    void Awake() override;
    void Start() override;
};

}  // namespace sb
