/*
 * Builds the screen shown when the race scene opens, and stores pointers to its changing parts in
 * CanvaManagers, EventUi and UpdateVehicle, which update them afterwards. Build lays out the
 * header, calls Offer once for each of the three upgrade cards, adds the developer tools if the
 * build carries them, and ends with the start button. The same index k links a card's button,
 * group, model, texts and faces across those components, so their arrays must keep the same order.
 */
#include "game/content/screens/StartScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentTemplates.h"
#include "game/content/screens/RaceScreens.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/economy/ManageUpdateVehicle.h"
#include "game/economy/OnOffTool.h"
#include "game/economy/ToolLvUp.h"
#include "game/economy/UpdateVehicle.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/CurrencyIcon.h"
#include "game/ui/EventUi.h"

namespace sb {

using namespace screens;

namespace {

// One upgrade offer of the start screen: the vehicle's model, its level, and the coin or video face.
void Offer(eng::Scene& scene, eng::Transform& panel, int k, ScreenRefs& b) {
    // The handlers take no arguments, so each card needs its own; k must stay within 0 to 2.
    static const Handler kClicks[3] = {&EventUi::UpdateVehicleClick1, &EventUi::UpdateVehicleClick2,
                                       &EventUi::UpdateVehicleClick3};
    // The centres fall at 0.18, 0.50 and 0.82 of the 1020 unit panel, a step of 326.4, which
    // leaves 26.4 units between cards 300 wide.
    eng::GameObject& card = Node(scene, panel, "Offer " + std::to_string(k + 1),
                                 {0.18f + 0.32f * static_cast<float>(k), 0.42f}, {300, 330});
    // The card itself catches the pointer, while the coin and video faces on it do not, so one
    // button serves both.
    Paint(card, {0.93f, 0.95f, 1.0f, 1.0f}, 40, true);
    auto& button = card.AddComponent<eng::Button>();
    Bind(button, *b.ui, kClicks[k]);
    b.ui->Btn_Update[static_cast<size_t>(k)] = &button;
    UpdateVehicle& offers = *b.offers;
    offers.offerGroups[static_cast<size_t>(k)] = &card.AddComponent<eng::CanvasGroup>();

    eng::GameObject& model = Node(scene, card.transform(), "Model", {0.5f, 0.66f}, {170, 170});
    offers.manageUpdateVehicles[static_cast<size_t>(k)] = &model.AddComponent<ManageUpdateVehicle>();
    std::vector<eng::Handle<eng::GameObject>> models = Pictures(scene, model.transform(), 170);
    // Each list receives handles to this card's own hidden pictures, indexed by vehicle id.
    if (k == 0) offers.ListVehicle1 = models;
    if (k == 1) offers.ListVehicle2 = models;
    if (k == 2) offers.ListVehicle3 = models;
    offers.textLevel[static_cast<size_t>(k)] =
        &Label(scene, card.transform(), "Level", {0.5f, 0.33f}, {280, 56}, "Level 1", 42);

    // The two faces share the same place and size, so only one should be active at a time; the
    // coin face is the one shown at first.
    eng::GameObject& byCoin = Box(scene, card.transform(), "ByCoin", {0.5f, 0.13f}, {260, 84}, kGreen, 42);
    CurrencyIcon::Coin(scene, byCoin.transform(), "Coin", {0.2f, 0.5f}, 60);
    offers.textCoins[static_cast<size_t>(k)] =
        &Label(scene, byCoin.transform(), "Price", {0.62f, 0.5f}, {160, 70}, "110", 48, kWhite);
    eng::GameObject& byAds = Box(scene, card.transform(), "ByAds", {0.5f, 0.13f}, {260, 84}, kOrange, 42);
    StretchLabel(scene, byAds.transform(), "\xE2\x96\xB6 FREE", 44);
    byAds.SetActive(false);
    b.screens->ButtonUpdatesByCoin[static_cast<size_t>(k)] = &byCoin;
    b.screens->ButtonUpdatesByAds[static_cast<size_t>(k)] = &byAds;
}

// The developer panel: a small "DEV" switch at the top edge, clear of the thumb, that opens a card of level
// jumps (one button per template level) and a gift of coins.
void DevTools(eng::Scene& scene, eng::Transform& start) {
    constexpr int kPerRow = 6;
    constexpr glm::vec2 kButton{140, 90};
    constexpr float kGap = 20;
    const int levels = ContentTemplates::LevelCount(scene.engine().resources());
    // Rounds up to whole rows: 8 levels give (8 + 5) / 6 = 2. The minimum of one keeps the panel's
    // shape when there are no levels.
    const int rows = std::max(1, (levels + kPerRow - 1) / kPerRow);
    // Two rows make a grid of 6 * 160 = 960 by 2 * 110 = 220 units, and the panel around it
    // becomes 1020 by 450.
    const glm::vec2 grid{kPerRow * (kButton.x + kGap), static_cast<float>(rows) * (kButton.y + kGap)};

    eng::GameObject& panel = Box(scene, start, "DevTools", {0.5f, 0.69f}, {grid.x + 60, grid.y + 230},
                                 {0.10f, 0.11f, 0.18f, 1.0f}, 30);
    panel.GetComponent<eng::Image>()->raycastTarget = true;  // keeps presses off the offers below
    Label(scene, panel.transform(), "Title", {0.5f, 1.0f}, {600, 60}, "DEVELOPER", 40, kGold, {0, -45});

    // Raising the grid by 20 splits the 230 spare units into 95 above for the title and 135 below
    // for the gift button.
    eng::GameObject& jumps = Node(scene, panel.transform(), "ToolLvUp", {0.5f, 0.5f}, grid, {0, 20});
    auto& levelUp = jumps.AddComponent<ToolLvUp>();
    levelUp.lv = levels;
    // Each copy takes the next place of the grid, counted by the copies already there.
    levelUp.Ob = [kButton, grid](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
        // Count the children before Node adds the new one, or each button would land one place too
        // far. For the same reason the parent may hold nothing but these buttons.
        const int i = static_cast<int>(parent->children().size());
        // Positions run from the grid's centre, row by row from the top left. With two rows,
        // button 7 is in column 1 of row 1: x = 1.5 * 160 - 480 = -240 and y = 110 - 1.5 * 110 =
        // -55.
        const glm::vec2 at{(static_cast<float>(i % kPerRow) + 0.5f) * (kButton.x + kGap) - grid.x * 0.5f,
                           grid.y * 0.5f - (static_cast<float>(i / kPerRow) + 0.5f) * (kButton.y + kGap)};
        eng::GameObject& go = Node(s, *parent, "Button", {0.5f, 0.5f}, kButton, at);
        Paint(go, {0.25f, 0.55f, 0.95f, 1.0f}, 20, true);
        go.AddComponent<eng::Button>();
        StretchLabel(s, go.transform(), "", 44);
        return go;
    };

    eng::GameObject& gift = Node(scene, panel.transform(), "GetCoin", {0.5f, 0.0f}, {320, 90}, {0, 70});
    Paint(gift, kGreen, 45, true);
    // The listener keeps a handle instead of a reference, so a press does nothing once the
    // component is gone.
    eng::Handle<ToolLvUp> tool(&levelUp);
    gift.AddComponent<eng::Button>().onClick.AddListener([tool] {
        if (ToolLvUp* t = tool.get()) t->GetCoin();
    });
    StretchLabel(scene, gift.transform(), "+1000 coins", 40);
    panel.SetActive(false);

    // The switch is a sibling of the panel, not a child, so it stays visible and can be pressed
    // while the panel is hidden.
    eng::GameObject& toggle = Node(scene, start, "DevToggle", {0.5f, 0.97f}, {130, 64});
    Paint(toggle, {0.05f, 0.06f, 0.12f, 0.55f}, 32, true);
    auto& onOff = toggle.AddComponent<OnOffTool>();
    onOff.tool = &panel;
    eng::Handle<OnOffTool> sw(&onOff);
    toggle.AddComponent<eng::Button>().onClick.AddListener([sw] {
        if (OnOffTool* o = sw.get()) o->SetOnOff();
    });
    StretchLabel(scene, toggle.transform(), "DEV", 34);
}

}  // namespace

// The start screen: level, coins, settings, the upgrade offers and the start button at the bottom.
void StartScreen::Build(eng::Scene& scene, eng::Transform& top, ScreenRefs& b) {
    // The only argument that differs from the lucky and settings panels is true: this screen
    // starts visible.
    eng::GameObject& start = Panel(scene, top, "StartGameUi", true);
    b.screens->startGameUi = &start;
    eng::Transform& t = start.transform();

    Box(scene, t, "Banner", {0.5f, 0.9f}, {kW, 400}, {0.10f, 0.14f, 0.30f, 0.35f}, 0);
    b.screens->Leveltxt = &ShadowLabel(scene, t, "Level", {0.5f, 0.86f}, {900, 160}, "LEVEL 1", 130);

    eng::GameObject& coins =
        Box(scene, t, "Coins", {0.82f, 0.955f}, {310, 100}, {0.05f, 0.06f, 0.12f, 0.55f}, 50);
    CurrencyIcon::Coin(scene, coins.transform(), "Coin", {0.16f, 0.5f}, 76);
    b.screens->textCoin =
        &Label(scene, coins.transform(), "TextCoin", {0.6f, 0.5f}, {210, 80}, "0", 60, kWhite);

    eng::Button& setting =
        MakeButton(scene, t, "Setting", {0.09f, 0.955f}, {120, 120}, {0.05f, 0.06f, 0.12f, 0.55f},
                   "\xE2\x9A\x99", 84, *b.ui, &EventUi::SettingOn);
    b.ui->Btn_setting = &setting.gameObject();

    // Above the racer, which stands in the lower half of the picture.
    eng::GameObject& upgrades = Box(scene, t, "UpgradeUi", {0.5f, 0.665f}, {1020, 460}, kCard, 44);
    Label(scene, upgrades.transform(), "Title", {0.5f, 0.9f}, {900, 70}, "UPGRADE YOUR SPEED", 52);
    for (int k = 0; k < 3; ++k) Offer(scene, upgrades.transform(), k, b);
    b.ui->UpgradeUi = &upgrades;

    // Without developer tools neither the panel nor its switch is created, so other code must not
    // expect to find them.
    if (RaceScreens::kDevTools) DevTools(scene, t);

    eng::GameObject& hint =
        Box(scene, t, "Hint", {0.5f, 0.256f}, {960, 90}, {0.05f, 0.06f, 0.12f, 0.55f}, 45);
    StretchLabel(scene, hint.transform(), "Switch vehicles to match the ground!", 44);
    // At the reference height of 1920 the button's top edge is at 436 and the hint's lower edge at
    // about 446.5, so there is little room to enlarge either.
    eng::Button& go = MakeButton(scene, t, "Btn_StartGame", {0.5f, 0.175f}, {660, 200}, kGreen, "START", 104,
                                 *b.ui, &EventUi::Btn_StartGame);
    b.ui->mainButtons.emplace_back(&go);
}

}  // namespace sb
