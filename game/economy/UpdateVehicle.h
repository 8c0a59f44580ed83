#pragma once
// UpdateVehicle: the three upgrade offers of the start screen (one instance, `ins`). It keeps the in-memory
// upgrade levels in step with the saved ones, offers the lowest-level vehicles (random within a level, never
// one vehicle twice), sells an offer for coins or, when coins are short, for a rewarded video, and answers
// the speed lookup's upgrade factor. An offer with no vehicle left below the top level shows "MAX" and
// cannot be bought.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/VehicleId.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace eng

namespace sb {

class ManageUpdateVehicle;
struct STO_InforVehiclePlayer;

class UpdateVehicle : public eng::Component {
public:
    inline static UpdateVehicle* ins = nullptr;

    static constexpr int kOffers = 3;
    static constexpr int kTopLevel = 10;           // a vehicle at this level is never offered again
    static constexpr int kAdsThreshold = 1000;     // the video buttons never wait for more coins than this
    static constexpr float kCheckAdsDelay = 1.1f;  // after a coin purchase
    static constexpr float kRegroupDelay = 0.1f;   // after a purchase, then the refill 0.2 s later
    static constexpr float kRefillDelay = 0.2f;
    static constexpr const char* kMaxLabel = "MAX";

    // Price of an offer whose vehicle is at upgrade level L (0..9): 5 L^2 + 5 L + 110 coins.
    static int Price(int L) { return 5 * L * L + 5 * L + 110; }
    // "Level " followed by L + 1.
    static std::string LevelLabel(int L) { return "Level " + std::to_string(L + 1); }

    std::array<eng::Handle<ManageUpdateVehicle>, kOffers> manageUpdateVehicles;  // each offer's model holder
    std::shared_ptr<STO_InforVehiclePlayer> STO;                   // the upgrade levels in memory
    const std::array<int, VehicleId::Count>* ArrayData = nullptr;  // STO's array, once SetData ran
    int indexButton = 0;                                           // next offer to fill in the first fill
    int indexLvVehicle = 0;                                        // the level group being searched
    std::array<eng::Handle<eng::Text>, kOffers> textLevel;
    std::array<eng::Handle<eng::Text>, kOffers> textCoins;
    std::array<int, kOffers> CoinsVehicle{100, 100, 100};
    std::array<int, kOffers> target{-1, -1, -1};  // VehicleId of each offer; -1: none
    // Level group g: the ids at upgrade level g - 1 that are not on offer, in increasing id order.
    std::vector<int> Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10;
    std::vector<std::vector<int>*> ListOfList;  // Level1..Level10, in order, from the scene start
    // The models of offers 1, 2, 3, indexed by VehicleId.
    std::vector<eng::Handle<eng::GameObject>> ListVehicle1, ListVehicle2, ListVehicle3;
    std::vector<std::vector<eng::Handle<eng::GameObject>>*> ListVehicles;  // the three model lists
    int coinCurr = 0;  // saved coins at set-up and at each purchase attempt
    // Each offer's card; made non-interactable (and dimmed) while the offer shows "MAX".
    std::array<eng::Handle<eng::CanvasGroup>, kOffers> offerGroups;

    // Purchase attempts on offers 0, 1, 2: for coins when they suffice, otherwise for a rewarded video.
    void Btn_UpdateVehicle1();
    void Btn_UpdateVehicle2();
    void Btn_UpdateVehicle3();
    // The speed lookup's upgrade factor of vehicle index: its level / 10 (0 outside 0..9).
    float GetSpeed(int index) const;
    // Swaps the coin buttons for the video buttons when the saved coins are below the cheapest offer.
    void CheckAds();

    // Regroups the vehicles not on offer by their saved levels (and copies those into STO).
    void SetData();
    // First fill of the three offers, from the lowest level group up.
    void ProccessUpgrade();
    // Coin purchase of offer k: coins taken, the coin check 1.1 s later, then RunUpdate(k).
    void SetUpDate(int k);
    // The purchase itself: sound, turn of the model, one level more, and the refill of the offer.
    void RunUpdate(int k);
    // One level more for vehicle v, in memory and saved.
    void Btn_Click(int v);
    eng::Routine RunUpdateButton(int k);
    // Refills offer k with the lowest-level vehicle not on any offer.
    void UpdateButton(int k);

    ~UpdateVehicle() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Purchase(int k);
    int LevelOf(int v) const;
    std::vector<int>* Group(int g) const;
    // Shows vehicle v at level L on offer k.
    void ShowOffer(int k, int v, int L);
    // Offer k has no vehicle: "MAX", no price, no model, not interactable.
    void ShowMax(int k);
    void HideFaces(int k) const;
};

}  // namespace sb
