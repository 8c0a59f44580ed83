/*
 * Builds the win panel as a tree of scene objects and hands its parts to the components that run
 * it later. Build puts a WheelLuckyUi and an Animator with timed steps on the panel's root, then
 * fills the card; the place, reward, wheel and buttons start inactive, and the sequence holds
 * pointers to them. Wheel adds the multiplier bar and ties its pointer to WheelSpin. ScreenRefs
 * must already carry the canvas's CanvaManagers and EventUi, since both are written to without a
 * check.
 */
#include "game/content/screens/LuckyPanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/CurrencyIcon.h"
#include "game/ui/EventUi.h"
#include "game/ui/GetCoinUi.h"
#include "game/ui/PanelPop.h"
#include "game/ui/WheelLucky.h"
#include "game/ui/WheelLuckyUi.h"
#include "game/ui/WheelSpin.h"

namespace sb {

using namespace screens;

namespace {

// The lucky wheel: five multiplier slots between two rims, the pointer and the multiplied reward.
void Wheel(eng::Scene& scene, eng::Transform& card, WheelLuckyUi& sequence) {
    // One width sizes the wheel, the bar and WheelSpin's travel, so the pointer's range and the
    // slots stay in the same units. Change it here rather than at one of its uses.
    constexpr float kBar = 900;
    eng::GameObject& wheel = Node(scene, card, "WheelLucky", {0.5f, 0.40f}, {kBar, 330});
    auto& animator = wheel.AddComponent<eng::Animator>();
    animator.setController(WheelSpin::Controller());
    auto& lucky = wheel.AddComponent<WheelLucky>();
    // WheelLucky and WheelSpin share the one Animator of this object, so both work on the same
    // animation state.
    lucky.an = &animator;
    auto& spin = wheel.AddComponent<WheelSpin>();
    spin.an = &animator;
    spin.travel = kBar;

    eng::GameObject& pill = Box(scene, wheel.transform(), "Dolad", {0.5f, 0.86f}, {420, 100}, kInk, 50);
    CurrencyIcon::Bill(scene, pill.transform(), "Bill", {0.15f, 0.5f}, 84);
    lucky.txtDolad = &Label(scene, pill.transform(), "TxtDolad", {0.6f, 0.5f}, {300, 90}, "0", 64, kGold);

    eng::GameObject& bar = Node(scene, wheel.transform(), "Bar", {0.5f, 0.35f}, {kBar, 140});
    // Each end slot also covers the rim beside it: the pointer turns round there, and the wheel still reads
    // that slot's multiplier, so the cell under the pointer always says what a claim would pay.
    const float segment = kBar / static_cast<float>(WheelSpin::kSegments);
    const int slots = static_cast<int>(WheelSpin::kSlots.size());
    for (int k = 0; k < slots; ++k) {
        // Slot 0 spans segments 0 to 2 and the inner slots one segment each, from k + 1 to k + 2;
        // the last runs on to kSegments. With five slots and seven segments that gives 0-2, 2-3,
        // 3-4, 4-5 and 5-7, with no gap. A slot added to kSlots needs kSegments to grow by one as
        // well.
        const int from = k == 0 ? 0 : k + 1, to = k == slots - 1 ? WheelSpin::kSegments : k + 2;
        // The slot's centre as a fraction of the bar: with seven segments, slot 1 lies at 0.5 * (2
        // + 3) / 7, about 0.357. The 8 units taken off its width below leave a gap between
        // neighbours.
        const float x = 0.5f * static_cast<float>(from + to) / static_cast<float>(WheelSpin::kSegments);
        const int m = WheelSpin::kSlots[static_cast<size_t>(k)];
        const glm::vec4 colour = m == 5 ? kRed : m == 3 ? kGreen : glm::vec4{0.25f, 0.55f, 0.95f, 1.0f};
        eng::GameObject& slot = Box(scene, bar.transform(), "Slot " + std::to_string(k), {x, 0.5f},
                                    {segment * static_cast<float>(to - from) - 8, 130}, colour, 24);
        StretchLabel(scene, slot.transform(), "x" + std::to_string(m), 60);
    }
    eng::GameObject& pointer = Node(scene, bar.transform(), "Pointer", {0.5f, 0.5f}, {24, 190});
    Paint(pointer, kInk, 12);
    Box(scene, pointer.transform(), "Knob", {0.5f, 1.0f}, {56, 56}, kInk, 28);
    // The pointer is a child of the bar, centred on it, so its anchored position is measured from
    // the bar's middle.
    spin.pointer = pointer.GetComponent<eng::RectTransform>();

    wheel.SetActive(false);
    sequence.WheelLucky = &wheel;
}

}  // namespace

// The lucky panel: the place, the counted-up reward, the wheel, claim by video and decline.
void LuckyPanel::Build(eng::Scene& scene, eng::Transform& top, ScreenRefs& b) {
    // The root starts hidden and its Animator sits on it together with WheelLuckyUi, the component
    // the timed steps are meant for.
    eng::GameObject& lucky = Panel(scene, top, "UiLucky", false);
    b.screens->UiLucky = &lucky;
    auto& sequence = lucky.AddComponent<WheelLuckyUi>();
    // Opening takes the last event's time as the clip's duration, here 1.6, so the entries have to
    // stay in ascending order of time.
    lucky.AddComponent<eng::Animator>().setController(
        Opening({{0.8f, "Run2"}, {1.4f, "Run3"}, {1.6f, "Run4"}}));
    Backdrop(scene, lucky.transform());
    constexpr glm::vec2 kCardSize{940, 1320};
    eng::GameObject& card = Box(scene, lucky.transform(), "Card", {0.5f, 0.55f}, kCardSize, kCard, 60);
    card.AddComponent<PanelPop>();
    eng::Transform& c = card.transform();

    Label(scene, c, "Title", {0.5f, 0.92f}, {880, 140}, "YOU WIN!", 120, {0.95f, 0.62f, 0.05f, 1.0f});
    // Where the reward's bills fly to: the factories' money, spent in the mini-game. Centred placements
    // keep the flight's world positions on screen.
    eng::GameObject& bank = Box(scene, c, "Bank", {0.5f, 0.5f}, {150, 130}, kGreen, 30,
                                {0.36f * kCardSize.x, 0.29f * kCardSize.y});
    CurrencyIcon::Bill(scene, bank.transform(), "Bill", {0.5f, 0.62f}, 90);
    Label(scene, bank.transform(), "Caption", {0.5f, 0.2f}, {150, 40}, "FACTORY", 26, kWhite);

    eng::GameObject& place = Box(scene, c, "IndexWin", {0.5f, 0.79f}, {300, 130}, kGold, 65);
    b.screens->txt_IndexWin = &StretchLabel(scene, place.transform(), "", 84, kInk);
    place.SetActive(false);
    sequence.IndexWin = &place;

    // Centred with an offset of 0.16 * 1320 = 211.2 units, which is the same spot as an anchor
    // height of 0.66 on this card.
    eng::GameObject& reward = Node(scene, c, "CoinWin", {0.5f, 0.5f}, {600, 130}, {0, 0.16f * kCardSize.y});
    CurrencyIcon::Bill(scene, reward.transform(), "Bill", {0.16f, 0.5f}, 130);
    sequence.Txt_DoladWIn =
        &Label(scene, reward.transform(), "Txt_DoladWIn", {0.6f, 0.5f}, {420, 120}, "+ 0", 96, kInk);
    // Says where the money goes: it is not coins, it builds factories.
    Label(scene, reward.transform(), "Where", {0.5f, -0.22f}, {860, 50},
          Pref::GetCurrentLevel() >= GameController::kFirstMiniGameLevel
              ? "Money for your factories: build them next!"
              : "Money for your factories (they open after level 4)",
          34, {0.35f, 0.37f, 0.45f, 1.0f});
    // The three bills start side by side at x -200, -160 and -120 from the row's centre. Their
    // scale of zero keeps them invisible even once the row is shown, until something scales them
    // up.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& flying =
            CurrencyIcon::Bill(scene, reward.transform(), "Flying bill " + std::to_string(i), {0.5f, 0.5f},
                               90, {-200.0f + 40.0f * static_cast<float>(i), 0});
        flying.transform().setLocalScale(glm::vec3(0.0f));
        flying.AddComponent<GetCoinUi>().target = &bank;
    }
    reward.SetActive(false);
    sequence.CoinWin = &reward;

    Wheel(scene, c, sequence);

    // Both buttons start inactive, so neither choice can be pressed before the sequence brings it
    // up.
    eng::Button& claim = MakeButton(scene, c, "Btn_WatchAds", {0.5f, 0.17f}, {700, 170}, kOrange,
                                    "CLAIM \xE2\x96\xB6", 80, *b.ui, &EventUi::Btn_WatchAdsLuckyUi);
    claim.gameObject().SetActive(false);
    sequence.Btn_WatchAds = &claim.gameObject();
    // Only the claim button joins mainButtons; declining takes a press on its own button.
    b.ui->mainButtons.emplace_back(&claim);
    // The fully transparent colour still leaves an image that catches the pointer, so the whole
    // 420 by 90 area reacts. The empty caption makes MakeButton skip its white label, and the grey
    // one is added below instead.
    eng::Button& decline = MakeButton(scene, c, "Btn_NoThanks", {0.5f, 0.05f}, {420, 90}, {1, 1, 1, 0}, "", 0,
                                      *b.ui, &EventUi::Btn_noThanks);
    StretchLabel(scene, decline.transform(), "No thanks", 50, {0.45f, 0.47f, 0.55f, 1.0f});
    decline.gameObject().SetActive(false);
    sequence.Btn_NoThanks = &decline.gameObject();
}

}  // namespace sb
