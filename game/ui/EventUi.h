#pragma once
// EventUi: the player's side of a race from the start screen to the result: the start button with its reels
// and count-down, the three vehicle buttons that transform the player's racer, the progress bars, the upgrade
// buttons, and the handlers of the result screens and the settings panel. Keys 1, 2, 3 press the vehicle
// buttons; Space and Enter press the shown screen's main button.
#include <array>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Scrollbar;
class Slider;
class Text;
}  // namespace eng

namespace sb {

class CanvaManagers;
class GameController;
class InforPlayer;
class ManagerRandomRotation;
class MoveController;

class EventUi : public eng::Component {
public:
    static constexpr float kClickBlock = 0.7f;    // a change blocks the vehicle buttons this long
    static constexpr float kUpgradeBlock = 1.1f;  // an upgrade button ignores presses this long
    static constexpr float kSliderFirst = 3.0f;   // the progress bars first refresh 3.5 s in
    static constexpr float kSliderPeriod = 0.5f;

    eng::Handle<::sb::MoveController> MoveController;
    eng::Handle<::sb::InforPlayer> InforPlayer;
    bool setClick = true;  // a vehicle change is accepted
    eng::Handle<eng::Button> btn1;
    eng::Handle<eng::Button> btn2;
    eng::Handle<eng::Button> btn3;
    std::array<eng::Handle<eng::Slider>, 4> slider;       // progress of the racers, as GameRun
    std::array<eng::Handle<eng::GameObject>, 4> GameRun;  // [0] the player, [1]..[3] the bots
    eng::Handle<::sb::GameController> GameController;
    eng::Handle<::sb::CanvaManagers> CanvaManagers;
    // Reels of the vehicle buttons: 1 at the start, 0 at rest on the button's vehicle.
    std::array<eng::Handle<eng::Scrollbar>, 3> Scrollbar;
    // The upgrade offers: takes the operations "Btn_UpdateVehicle1".."Btn_UpdateVehicle3".
    eng::Handle<eng::Component> UpdateVehicle;
    std::array<eng::Handle<eng::Image>, 3> Images;  // cool-down overlays of the vehicle buttons
    std::array<eng::Handle<ManagerRandomRotation>, 3> managerRandomRotations;
    float distance = 0;    // z from the player's start to the finish
    float PosStart = 0;    // the player's z at set-up
    int currentLevel = 0;  // template level
    int Level = 0;         // display level
    float Scroll1 = 1;     // the short reel animation's value
    eng::Handle<eng::GameObject> button3;
    std::array<eng::Handle<eng::Button>, 3> Btn_Update;
    eng::Handle<eng::GameObject> UpgradeUi;
    eng::Handle<eng::GameObject> Btn_replay;
    eng::Handle<eng::GameObject> Btn_setting;
    eng::Handle<eng::GameObject> SettingUi;
    eng::Handle<eng::GameObject> timesUp;  // the count-down display
    eng::Handle<eng::Text> timesUpTxt;
    eng::Handle<eng::CanvasGroup> timesUpGroup;  // fades the count-down
    int index = 3;                               // count-down counter
    // Space / Enter press the first of these that takes a click (the shown screen's main button).
    std::vector<eng::Handle<eng::Button>> mainButtons;

    // Button handlers.
    void Btn_StartGame();
    void Btn_click1();
    void Btn_click2();
    void Btn_click3();
    void UpdateVehicleClick1();
    void UpdateVehicleClick2();
    void UpdateVehicleClick3();
    void Btn_TryLevelAgain();
    void Btn_NextLv();
    void Btn_WatchAdsLuckyUi();
    void Btn_noThanks();
    void Btn_RePlay();
    void SettingOn();
    void SettingOff();

    // Steps, some run as delayed calls by name.
    void StartGame();
    void RunTimesUp();
    void SetAudioStart();
    void SetInteractable();
    void SetInteractable1();
    void SetInteractable2();
    void SetInteractable3();
    void SetClick(const std::string& player);
    void SetFillAmount();

    // Timed routines.
    eng::Routine updateSlider();
    eng::Routine RunButtonVehicle();     // full reels
    eng::Routine RunButtonVehicle(int);  // short reels of display level 1
    eng::Routine ResetTimeClick();
    eng::Routine Fn_SetClick();

    // The vehicle label button k (1..3) gives on this level; "" when the level list has none.
    std::string LabelOf(int k) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void VehicleClick(int k);
    void UpgradeClick(int k);
    void SetReel(int k, float v) const;
    void TweenReel(int k, float duration, bool last);
};

}  // namespace sb
