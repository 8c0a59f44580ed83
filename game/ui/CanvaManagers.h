#pragma once
// CanvaManagers: the race scene's screen switcher. It fills the start screen, swaps it for the HUD, opens
// the lose panel or (5 s later) the lucky panel, keeps the coin counter in step and books the race reward.
#include <array>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Canvas;
class GameObject;
class Text;
}  // namespace eng

namespace sb {

class CanvaManagers : public eng::Component {
public:
    inline static CanvaManagers* ins = nullptr;
    static constexpr float kLuckyDelay = 5.0f;

    eng::Handle<eng::Text> Leveltxt;
    eng::Handle<eng::GameObject> startGameUi;
    eng::Handle<eng::GameObject> gameInUi;
    eng::Handle<eng::GameObject> GameOverUi;
    eng::Handle<eng::Text> textCoin;
    eng::Handle<eng::Canvas> canvas;
    // Pictures of vehicle buttons 1, 2, 3, indexed by VehicleId.
    std::vector<eng::Handle<eng::GameObject>> listVehicles1;
    std::vector<eng::Handle<eng::GameObject>> listVehicles2;
    std::vector<eng::Handle<eng::GameObject>> listVehicles3;
    eng::Handle<eng::GameObject> UiLucky;
    eng::Handle<eng::Text> txt_IndexWin;
    std::array<eng::Handle<eng::GameObject>, 3> ButtonUpdatesByCoin;
    std::array<eng::Handle<eng::GameObject>, 3> ButtonUpdatesByAds;
    int coinCurrentl = 0;
    int currentLevel = 0;          // template level
    int currentLevel2 = 0;         // display level
    std::vector<int> ListVehicle;  // VehicleIds of the level's buttons, in button order

    void StartGame();
    void GameOver();
    // Hides the HUD at once and shows the lucky panel 5 s later; run by the game controller.
    eng::Routine SetLuckyUi(int coin, int indexWin);
    void SetDolad(int coin);
    void SetInGame();
    void UpdateCointCurrent(int coin);
    void BtnUpgradeByAds();
    const std::vector<int>& ArrVehicle() const { return ListVehicle; }

    // "1 st", "2 nd", "3 rd", "4 th"; empty for any other place.
    static std::string PlaceText(int place);

    ~CanvaManagers() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPicture(const std::vector<eng::Handle<eng::GameObject>>& list, const char* field, int id);
};

}  // namespace sb
