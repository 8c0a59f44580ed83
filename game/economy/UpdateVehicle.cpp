/*
 * Runs the upgrade screen: it sorts vehicles into groups by upgrade level and fills the offers
 * from the lowest group up. target holds the vehicle on each offer, or -1 for "MAX", and SetData,
 * CheckAds and the purchase path all rely on it. A purchase is paid with coins or a rewarded
 * video, and both ways meet in RunUpdate. That raises the level at once and refills the offer
 * after two short waits. SetData must run before offers are drawn, because it rebuilds the groups.
 */
#include "game/economy/UpdateVehicle.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/ManageUpdateVehicle.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/services/ManagerAds.h"
#include "game/ui/CanvaManagers.h"

namespace sb {

namespace {

constexpr float kMaxAlpha = 0.6f;  // a "MAX" card is dimmed

void SetText(const eng::Handle<eng::Text>& h, const std::string& text) {
    if (eng::Text* t = h.get()) t->text = text;
}

void SetShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* o = h.get()) o->SetActive(shown);
}

bool ValidOffer(int k) { return k >= 0 && k < UpdateVehicle::kOffers; }

}  // namespace

UpdateVehicle::~UpdateVehicle() {
    // Cleared only if it still points here, so a newer instance that has taken over ins is kept.
    if (ins == this) ins = nullptr;
}

void UpdateVehicle::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void UpdateVehicle::Awake() {
    ins = this;
    RegisterOperation("Btn_UpdateVehicle1", [this] { Btn_UpdateVehicle1(); });
    RegisterOperation("Btn_UpdateVehicle2", [this] { Btn_UpdateVehicle2(); });
    RegisterOperation("Btn_UpdateVehicle3", [this] { Btn_UpdateVehicle3(); });
    // CheckAds needs its name registered because SetUpDate calls it through a delayed Invoke.
    RegisterOperation("CheckAds", [this] { CheckAds(); });
    if (!STO) {
        eng::Log::Error(
            "UpdateVehicle on \"" + gameObject().name() +
            "\": no upgrade-level asset (field STO); upgrades bought here reach only the saved store");
        STO = std::make_shared<STO_InforVehiclePlayer>();
    }
}

void UpdateVehicle::Start() {
    coinCurr = Pref::GetCoin();
    indexLvVehicle = 0;
    // Position is the level: Level1 holds vehicles at level 0, Level10 those at level 9. The
    // pointers must be in place before SetData, which clears and fills the groups through them.
    ListOfList = {&Level1, &Level2, &Level3, &Level4, &Level5, &Level6, &Level7, &Level8, &Level9, &Level10};
    ListVehicles = {&ListVehicle1, &ListVehicle2, &ListVehicle3};
    SetData();
    ProccessUpgrade();
    // Comes last because it compares the coins with the prices that ProccessUpgrade has just set.
    CheckAds();
}

std::vector<int>* UpdateVehicle::Group(int g) const {
    return g >= 0 && g < static_cast<int>(ListOfList.size()) ? ListOfList[static_cast<size_t>(g)] : nullptr;
}

// An invalid id counts as top level, so callers treat it as having nothing left to buy.
int UpdateVehicle::LevelOf(int v) const {
    return STO && VehicleId::IsValid(v) ? STO->dataVehicle[static_cast<size_t>(v)] : kTopLevel;
}

float UpdateVehicle::GetSpeed(int index) const {
    if (!STO || !VehicleId::IsValid(index)) return 0.0f;
    // Turns a level into tenths: level 7 gives 0.7.
    return static_cast<float>(STO->dataVehicle[static_cast<size_t>(index)]) / 10.0f;
}

// Reloads the levels from the saved store and regroups the vehicles. The groups are cleared first,
// or a second call would list vehicles twice.
void UpdateVehicle::SetData() {
    for (std::vector<int>* group : ListOfList) group->clear();
    for (int id = 0; id < VehicleId::Count; ++id)
        STO->dataVehicle[static_cast<size_t>(id)] = Pref::GetVehUpdate(id);
    ArrayData = &STO->dataVehicle;
    for (int id = 0; id < VehicleId::Count; ++id) {
        // A vehicle already on an offer stays out of the groups, so a refill cannot show it on a
        // second card.
        if (std::find(target.begin(), target.end(), id) != target.end()) continue;
        const int g = LevelOf(id);
        if (g < 0 || g >= kTopLevel) continue;  // maxed out (or a corrupt negative level): never offered
        if (std::vector<int>* group = Group(g)) group->push_back(id);
    }
}

// Fills the offers at set-up, lowest level first. With two vehicles at level 0 and the rest at
// level 1, the first two offers take the level 0 pair and the third draws from level 1.
void UpdateVehicle::ProccessUpgrade() {
    while (indexButton < kOffers) {
        // Fewer than three vehicles below the top level: the search ends after the tenth group.
        if (indexLvVehicle >= kTopLevel || !Group(indexLvVehicle)) {
            ShowMax(indexButton);
            ++indexButton;
            continue;
        }
        std::vector<int>& group = *Group(indexLvVehicle);
        if (group.empty()) {
            ++indexLvVehicle;
            continue;
        }
        // p is used as an index, so it has to stay below the group's size; the empty case was
        // skipped above.
        const int p = Const::RandomInt2(0, static_cast<int>(group.size()));
        ShowOffer(indexButton, group[static_cast<size_t>(p)], indexLvVehicle);
        // Removing the drawn vehicle keeps the next offer from drawing it again.
        group.erase(group.begin() + p);
        ++indexButton;
    }
}

// Refills one offer after a purchase. Expects SetData to have rebuilt the groups and
// indexLvVehicle to be back at 0, as RunUpdateButton does.
void UpdateVehicle::UpdateButton(int k) {
    if (!ValidOffer(k)) return;
    while (indexLvVehicle < kTopLevel && Group(indexLvVehicle) && Group(indexLvVehicle)->empty())
        ++indexLvVehicle;
    std::vector<int>* group = Group(indexLvVehicle);
    if (indexLvVehicle >= kTopLevel || !group) {
        // No other vehicle is left below the top level: the one just bought stays on offer while it can
        // still rise.
        const int v = target[static_cast<size_t>(k)];
        // Read again after the purchase, so the card shows the new level and its price. An offer
        // without a vehicle has v = -1 and falls through to ShowMax.
        const int L = LevelOf(v);
        if (v >= 0 && L >= 0 && L < kTopLevel)
            ShowOffer(k, v, L);
        else
            ShowMax(k);
        return;
    }
    const int p = Const::RandomInt2(0, static_cast<int>(group->size()));
    ShowOffer(k, (*group)[static_cast<size_t>(p)], indexLvVehicle);
    group->erase(group->begin() + p);
}

// Puts vehicle v at level L on offer k. The model list is indexed by vehicle id, and all its
// models are hidden first so that one stays visible. The stored price is what Purchase compares
// and SetUpDate charges.
void UpdateVehicle::ShowOffer(int k, int v, int L) {
    const auto ku = static_cast<size_t>(k);
    if (ku < ListVehicles.size()) {
        std::vector<eng::Handle<eng::GameObject>>& models = *ListVehicles[ku];
        for (auto& m : models) SetShown(m, false);
        if (v >= 0 && v < static_cast<int>(models.size()))
            SetShown(models[static_cast<size_t>(v)], true);
        else
            eng::Log::Error("UpdateVehicle: ListVehicle" + std::to_string(k + 1) + " has no model " +
                            std::to_string(v));
    }
    SetText(textLevel[ku], LevelLabel(L));
    CoinsVehicle[ku] = Price(L);
    SetText(textCoins[ku], std::to_string(CoinsVehicle[ku]));
    target[ku] = v;
}

void UpdateVehicle::HideFaces(int k) const {
    if (CanvaManagers* screens = CanvaManagers::ins) {
        SetShown(screens->ButtonUpdatesByCoin[static_cast<size_t>(k)], false);
        SetShown(screens->ButtonUpdatesByAds[static_cast<size_t>(k)], false);
    }
}

// An offer that shows "MAX" keeps it for the rest of the scene: levels only rise, so no vehicle comes back.
void UpdateVehicle::ShowMax(int k) {
    if (!ValidOffer(k)) return;
    const auto ku = static_cast<size_t>(k);
    if (ku < ListVehicles.size())
        for (auto& m : *ListVehicles[ku]) SetShown(m, false);
    // The -1 makes Purchase, RunUpdate and CheckAds pass over this offer.
    target[ku] = -1;
    CoinsVehicle[ku] = 0;
    SetText(textLevel[ku], kMaxLabel);
    SetText(textCoins[ku], "");
    HideFaces(k);
    if (eng::CanvasGroup* g = offerGroups[ku].get()) {
        g->interactable = false;
        g->alpha = kMaxAlpha;
    }
}

// Switches to the video buttons when the coins are below both kAdsThreshold and the cheapest
// offer. With offers at 300 and 500 and a higher threshold, 299 coins switch and 300 do not.
void UpdateVehicle::CheckAds() {
    int m = kAdsThreshold;
    bool offered = false;
    for (int k = 0; k < kOffers; ++k) {
        // A "MAX" offer has price 0, which would pull the minimum down to 0 and keep the video
        // buttons away.
        if (target[static_cast<size_t>(k)] < 0) continue;
        offered = true;
        m = std::min(m, CoinsVehicle[static_cast<size_t>(k)]);
    }
    if (!offered || Pref::GetCoin() >= m) return;
    if (CanvaManagers* screens = CanvaManagers::ins) {
        screens->BtnUpgradeByAds();
        // Done after the switch, so that "MAX" offers end up with neither button.
        for (int k = 0; k < kOffers; ++k)
            if (target[static_cast<size_t>(k)] < 0) HideFaces(k);
    } else {
        eng::Log::Error("UpdateVehicle: no screens (CanvaManagers) to show the video buttons on");
    }
}

void UpdateVehicle::Btn_UpdateVehicle1() { Purchase(0); }
void UpdateVehicle::Btn_UpdateVehicle2() { Purchase(1); }
void UpdateVehicle::Btn_UpdateVehicle3() { Purchase(2); }

void UpdateVehicle::Purchase(int k) {
    if (!ValidOffer(k) || target[static_cast<size_t>(k)] < 0) return;  // a "MAX" offer sells nothing
    // Read afresh, since coins may have changed since Start or the last purchase.
    coinCurr = Pref::GetCoin();
    if (coinCurr < CoinsVehicle[static_cast<size_t>(k)]) {
        // Whatever the video's flag says, it pays for the upgrade; no video ready means no callback.
        ManagerAds* ads = ManagerAds::ins;
        if (!ads) {
            eng::Log::Error("UpdateVehicle: no ad manager for a rewarded upgrade");
            return;
        }
        // The video may end after this screen is gone; the handle then drops the callback.
        eng::Handle<UpdateVehicle> self(this);
        ads->ShowRewarded([self, k](bool) {
            if (UpdateVehicle* u = self.get()) u->RunUpdate(k);
        });
        return;
    }
    SetUpDate(k);
}

void UpdateVehicle::SetUpDate(int k) {
    if (!ValidOffer(k)) return;
    // The coins and the upgrade they buy in one save.
    Pref::Transaction together;
    // Read before RunUpdate, whose refill later replaces the price. UpdateCointCurrent takes the
    // cost as a positive number, while SetCoin takes the change, hence the minus.
    const int price = CoinsVehicle[static_cast<size_t>(k)];
    if (CanvaManagers* screens = CanvaManagers::ins)
        screens->UpdateCointCurrent(price);
    else
        Pref::SetCoin(-price, 0);
    Invoke("CheckAds", kCheckAdsDelay);
    // Raises and saves the level before this method returns, so the write falls within the
    // transaction.
    RunUpdate(k);
}

void UpdateVehicle::RunUpdate(int k) {
    // Checked again because the video callback arrives later and does not pass through Purchase's
    // check.
    if (!ValidOffer(k) || target[static_cast<size_t>(k)] < 0) return;
    if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->toolbox, 1);
    if (ManageUpdateVehicle* model = manageUpdateVehicles[static_cast<size_t>(k)].get())
        model->ChangeVehicle();
    // The level must rise before the routine regroups the vehicles and picks the next offer.
    Btn_Click(target[static_cast<size_t>(k)]);
    StartRoutine(RunUpdateButton(k));
}

void UpdateVehicle::Btn_Click(int v) {
    if (!VehicleId::IsValid(v)) return;
    // Memory and store change together, because SetData later overwrites the memory value with the
    // saved one.
    STO->dataVehicle[static_cast<size_t>(v)] += 1;
    Pref::SetVehUpdate(v);
}

eng::Routine UpdateVehicle::RunUpdateButton(int k) {
    co_await eng::WaitForSeconds(kRegroupDelay);
    SetData();  // the bought vehicle is still on offer k, so it stays out of the groups
    // The groups are new, so the search starts again from the lowest level.
    indexLvVehicle = 0;
    co_await eng::WaitForSeconds(kRefillDelay);
    UpdateButton(k);
}

}  // namespace sb
