/*
 * Drives the level's canvas: fills in coins, level number and vehicle pictures at the start, then
 * switches panels as the game begins, is lost or ends in the lucky screen. Saved values come from
 * Pref, the level's vehicles from InforPlayer. Widgets are reached through handles, and one that
 * is not there is passed over.
 */
#include "game/ui/CanvaManagers.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/Pref.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

namespace {

void SetShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* o = h.get()) o->SetActive(shown);
}

void SetText(const eng::Handle<eng::Text>& h, const std::string& text) {
    if (eng::Text* t = h.get()) t->text = text;
}

}  // namespace

// The test protects a newer instance: if another Awake has already taken over `ins`, the old
// object's end must not clear it. The same holds for OnDestroy.
CanvaManagers::~CanvaManagers() {
    if (ins == this) ins = nullptr;
}

void CanvaManagers::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void CanvaManagers::Awake() { ins = this; }

// Only switches a picture on and leaves the others in the list as they are. An id outside the list
// is logged and shows nothing.
void CanvaManagers::ShowPicture(const std::vector<eng::Handle<eng::GameObject>>& list, const char* field,
                                int id) {
    if (id < 0 || id >= static_cast<int>(list.size())) {
        eng::Log::Error(std::string("CanvaManagers: ") + field + " has no picture " + std::to_string(id));
        return;
    }
    SetShown(list[static_cast<size_t>(id)], true);
}

void CanvaManagers::Start() {
    coinCurrentl = Pref::GetCoin();
    SetText(textCoin, std::to_string(coinCurrentl));
    currentLevel = Pref::GetLevel();
    currentLevel2 = Pref::GetCurrentLevel();
    SetText(Leveltxt, "LEVEL " + std::to_string(currentLevel2));

    const InforPlayer* info = InforPlayer::Instance;
    // Levels count from 1 and the list from 0, so level 1 reads entry 0; a level of 0 gives -1 and
    // is refused below. The coin and level texts are already set by then and stay.
    const int entry = currentLevel - 1;
    if (!info || entry < 0 || entry >= static_cast<int>(info->LevelPlayer().size())) {
        eng::Log::Error("CanvaManagers: the level list has no entry for template level " +
                        std::to_string(currentLevel));
        return;
    }
    const ButtonLevel& level = info->LevelPlayer()[static_cast<size_t>(entry)];
    const int id1 = VehicleId::OfLabel(level.vehicle1);
    const int id2 = VehicleId::OfLabel(level.vehicle2);
    // The ids are recorded even when ShowPicture finds no picture for them.
    ListVehicle.push_back(id1);
    ListVehicle.push_back(id2);
    ShowPicture(listVehicles1, "listVehicles1", id1);
    ShowPicture(listVehicles2, "listVehicles2", id2);
    // The third vehicle is optional: without it ListVehicle gains two ids instead of three.
    if (level.vehicle3.empty()) return;
    const int id3 = VehicleId::OfLabel(level.vehicle3);
    ShowPicture(listVehicles3, "listVehicles3", id3);
    ListVehicle.push_back(id3);
}

void CanvaManagers::StartGame() {
    SetShown(startGameUi, false);
    SetShown(gameInUi, true);
}

void CanvaManagers::GameOver() {
    if (eng::Canvas* c = canvas.get()) c->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    SetShown(gameInUi, false);
    SetShown(GameOverUi, true);
    if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->LosePop, 1);
}

std::string CanvaManagers::PlaceText(int place) {
    switch (place) {
        case 1:
            return "1 st";
        case 2:
            return "2 nd";
        case 3:
            return "3 rd";
        case 4:
            return "4 th";
        default:
            return "";
    }
}

// The object may be destroyed during the wait, so after it the code goes through the handle and
// not through `this`.
eng::Routine CanvaManagers::SetLuckyUi(int coin, int indexWin) {
    (void)coin;
    eng::Handle<CanvaManagers> self(this);
    if (eng::Canvas* c = canvas.get()) c->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    SetShown(gameInUi, false);
    co_await eng::WaitForSeconds(kLuckyDelay);
    CanvaManagers* me = self.get();
    if (!me) co_return;
    // A place outside 1 to 4 leaves the text as it was, where PlaceText would have blanked it.
    if (indexWin >= 1 && indexWin <= 4) SetText(me->txt_IndexWin, PlaceText(indexWin));
    SetShown(me->UiLucky, true);
}

void CanvaManagers::SetDolad(int coin) {
    Pref::SetDolad(coin);
    SetShown(UiLucky, false);
}

void CanvaManagers::SetInGame() { SetShown(gameInUi, false); }

// Takes the amount to spend as a positive number: 30 is passed on as -30. The label is read back
// from Pref, so it shows the stored balance.
void CanvaManagers::UpdateCointCurrent(int coin) {
    Pref::SetCoin(-coin, 0);
    SetText(textCoin, std::to_string(Pref::GetCoin()));
}

// Swaps the two sets of buttons as a whole; the lists may differ in length.
void CanvaManagers::BtnUpgradeByAds() {
    for (auto& b : ButtonUpdatesByCoin) SetShown(b, false);
    for (auto& b : ButtonUpdatesByAds) SetShown(b, true);
}

}  // namespace sb
