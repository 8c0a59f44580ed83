#pragma once
// GameOverUi: sequences the lose panel: its title 1 s after it opens; then, called by the panel's opening
// animation, the sad racer and the next-level button (Run2), and the button's pulse with the second
// button 2 s later (Run3).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class GameOverUi : public eng::Component {
public:
    static constexpr float kTitleDelay = 1.0f;
    static constexpr float kSecondButtonDelay = 2.0f;
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulse = 0.5f;

    eng::Handle<eng::GameObject> GameOver;       // the title block
    eng::Handle<eng::GameObject> Btn_NextLv;     // next level by video
    eng::Handle<eng::GameObject> Btn_Nothanks;   // the second button
    eng::Handle<eng::GameObject> GameOverHuman;  // the sad racer

    void Run1();
    void Run2();
    void SetGameOverHuman();
    void Run3();
    void Btn_NoThanks();

    void Awake() override;
    void Start() override;
};

}  // namespace sb
