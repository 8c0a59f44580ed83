/*
 * Buys upgrades by clicking the offer buttons as a player would, and judges each purchase by
 * whether the saved upgrade level rose. Shop repeats one cycle: pick an offer, click it, let the
 * game run until the offers are back, compare the levels. The first step that fails ends the
 * visit. Since offers change after a purchase, Pick is asked afresh each time.
 */
#include "tools/sim/UpgradeShopper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Pref.h"
#include "game/economy/UpdateVehicle.h"
#include "game/services/FullScreenAd.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/ui/EventUi.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/SimSession.h"

namespace sb::sim {

namespace {

constexpr double kAfterPurchase = 1.2;  // the offer refills and its button comes back after 1.1 s
constexpr double kVideoTimeout = 60.0;

// The offer a player takes: one for a vehicle of this level first, else the cheapest; -1 when none sells.
int Pick(const UpdateVehicle& up, const EventUi& ui, const std::array<std::string, 3>& buttons) {
    int best = -1;
    bool bestOwn = false;
    for (int k = 0; k < UpdateVehicle::kOffers; ++k) {
        const int v = up.target[static_cast<size_t>(k)];
        const eng::Button* b = ui.Btn_Update[static_cast<size_t>(k)].get();
        if (v < 0 || !b || !b->IsInteractable()) continue;
        bool own = false;
        for (const std::string& label : buttons) own = own || VehicleOfLabel(label) == v;
        const int price = up.CoinsVehicle[static_cast<size_t>(k)];
        // An own vehicle beats any other at any price, then the lower price wins, and on a tie the
        // earlier offer stays. With offers own 300, other 100, own 200, the third is taken.
        if (best < 0 || (own && !bestOwn) ||
            (own == bestOwn && price < up.CoinsVehicle[static_cast<size_t>(best)])) {
            best = k;
            bestOwn = own;
        }
    }
    return best;
}

}  // namespace

UpgradeShopper::Bought UpgradeShopper::Shop(SimSession& s, EventUi& ui,
                                            const std::array<std::string, 3>& buttons, bool video) {
    Bought bought;
    UpdateVehicle* up = UpdateVehicle::ins;
    const eng::GameObject* panel = ui.UpgradeUi.get();
    if (!up || !panel || !panel->activeInHierarchy()) return bought;
    ManagerAds* ads = ManagerAds::ins;
    auto* house = ads ? dynamic_cast<OfflineAdMediation*>(ads->sdk.get()) : nullptr;
    while (bought.withCoins + bought.withVideos < kMostPerVisit) {
        const int k = Pick(*up, ui, buttons);
        if (k < 0) break;
        // Coins, vehicle and level are read before the click, because the purchase changes all
        // three: coins are spent, the level rises and the offer refills.
        const bool coins = Pref::GetCoin() >= up->CoinsVehicle[static_cast<size_t>(k)];
        // Short of coins, the visit goes on only if videos are allowed, none has paid yet and the
        // offline ad service is there to show one.
        if (!coins && (!video || bought.withVideos > 0 || !house)) break;
        const int v = up->target[static_cast<size_t>(k)];
        const int level = Pref::GetVehUpdate(v);
        if (!ui.Btn_Update[static_cast<size_t>(k)]->Click()) break;
        if (!coins) {
            // No video ready: the press only asked for one, and the player goes on to race.
            if (!house->rewardedShowing()) break;
            // The frames run here also close the video, at the moment the session's policy chose.
            s.RunUntil([] { return !FullScreenAd::OnScreen(); }, kVideoTimeout);
        }
        s.RunUntil([] { return false; }, kAfterPurchase);
        // A video closed early pays nothing, so the level stays and the visit ends uncounted.
        if (Pref::GetVehUpdate(v) <= level) break;
        ++(coins ? bought.withCoins : bought.withVideos);
    }
    return bought;
}

}  // namespace sb::sim
