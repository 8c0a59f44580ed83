#pragma once
// SettingUi: the music and sound-effect switches of the settings panel. A switch's state is its knob's
// side (local x above 0 is on); a press slides the knob across in 0.2 s, ignoring presses meanwhile, then
// saves and applies the new state. Turning effects off also mutes the player's racer.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class MoveController;

class SettingUi : public eng::Component {
public:
    static constexpr float kSlide = 0.2f;

    eng::Handle<eng::GameObject> Click1;  // knob of the music switch
    eng::Handle<eng::GameObject> Click2;  // knob of the effects switch
    bool CheckClick1 = false;             // the music knob is sliding
    bool CheckClick2 = false;             // the effects knob is sliding
    bool SetMussic = false;
    bool SetSfx = false;
    eng::Handle<::sb::MoveController> MoveController;

    void Btn_Mussic();
    void Btn_Sfx();
    // Puts the knobs on the saved states and applies them.
    void GetData();

    void Start() override;

private:
    // Slides the knob to the other side; done runs when it arrives.
    void Slide(eng::GameObject& knob, bool& sliding, void (SettingUi::*done)());
    void MussicArrived();
    void SfxArrived();
};

}  // namespace sb
