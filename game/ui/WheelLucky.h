#pragma once
// WheelLucky: the lucky wheel's value. Its spin animation calls X2, X3 and X5 as the pointer reaches a slot
// of that multiplier, so DoladCoin always holds the race reward times the slot last passed (0 before the
// first one). One instance, `ins`.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace sb {

class WheelLucky : public eng::Component {
public:
    inline static WheelLucky* ins = nullptr;

    eng::Handle<eng::Text> txtDolad;  // the multiplied reward shown on the wheel
    eng::Handle<eng::Animator> an;    // the spin animation; "status" 1 stops it
    int DoladCoin = 0;
    int x = 0;  // the race reward, read when the wheel is first shown

    void X2();
    void X3();
    void X5();
    void PauseAni();
    int GetDolad() const { return DoladCoin; }

    ~WheelLucky() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Multiply(int factor);
};

}  // namespace sb
