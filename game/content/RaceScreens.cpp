/*
 * Builds the race scene's interface from code under one canvas object: the in-race display, the
 * start screen, the lose and win panels and the settings. Small helpers make placed, painted and
 * labelled objects; the screen functions call them and hand pointers to the finished parts to the
 * components that show, hide or fill them later. Those components travel between the functions in
 * one Built struct, which Create must fill before any screen is built. Presses go the other way,
 * from a button through a handle to a method of the interface component. Parts revealed later in a
 * sequence start out inactive.
 */
#include "game/content/RaceScreens.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ContentTemplates.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/economy/ManageUpdateVehicle.h"
#include "game/economy/OnOffTool.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/economy/ToolLvUp.h"
#include "game/economy/UpdateVehicle.h"
#include "game/player/MoveController.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/CurrencyIcon.h"
#include "game/ui/EventUi.h"
#include "game/ui/GameOverUi.h"
#include "game/ui/GetCoinUi.h"
#include "game/ui/ManagerRandomRotation.h"
#include "game/ui/PanelPop.h"
#include "game/ui/ScalerUI.h"
#include "game/ui/SettingUi.h"
#include "game/ui/VehicleIcon.h"
#include "game/ui/VehicleReel.h"
#include "game/ui/WheelLucky.h"
#include "game/ui/WheelLuckyUi.h"
#include "game/ui/WheelSpin.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

#ifdef SWITCHBACK_DEV_TOOLS
// Fixed when this file is compiled. StartScreen reads it to decide whether to make the developer
// panel at all, so without SWITCHBACK_DEV_TOOLS the panel and its switch do not exist, rather than
// being hidden.
const bool RaceScreens::kDevTools = true;
#else
const bool RaceScreens::kDevTools = false;
#endif

namespace {

// Reference units of the portrait canvas.
constexpr float kW = 1080.0f;
// Sizes and offsets below are in these units, while anchors are fractions of the parent: on a
// full-screen parent an anchor height of 0.5 is 960 units up.
constexpr float kH = 1920.0f;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kInk{0.13f, 0.15f, 0.22f, 1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};
// The alpha of 0.65 lets about a third of the race picture through behind an open panel.
const glm::vec4 kDim{0.05f, 0.06f, 0.12f, 0.65f};
const glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};  // opaque: nothing of the race shows through a panel
const glm::vec4 kGreen{0.22f, 0.74f, 0.32f, 1.0f};
const glm::vec4 kOrange{0.98f, 0.55f, 0.15f, 1.0f};
const glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
const glm::vec4 kGrey{0.62f, 0.64f, 0.70f, 1.0f};
const glm::vec4 kRed{0.90f, 0.25f, 0.25f, 1.0f};

// The racers' colours on the progress bars: the player, then the three bots.
const glm::vec4 kRacerColours[4] = {{1.0f, 0.62f, 0.10f, 1.0f},
                                    {0.90f, 0.25f, 0.30f, 1.0f},
                                    {0.25f, 0.55f, 0.95f, 1.0f},
                                    {0.60f, 0.35f, 0.85f, 1.0f}};

using Handler = void (EventUi::*)();

// A UI object centred on `anchor` of its parent (fractions, 0,0 bottom-left) with a fixed size, moved by
// `offset` units.
eng::GameObject& Node(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 size, glm::vec2 offset = {0, 0}) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<eng::RectTransform>();
    // Equal minimum and maximum anchors form a single point, so sizeDelta is the full size and not
    // an addition to the parent's size. With the centre pivot the offset moves the middle: the
    // replay button's anchor {0.09, 0.78} on a 1080 by 1920 parent puts its centre near 97, 1498.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(offset);
    return go;
}

// The root of one screen. It fills its parent, so the anchors of its direct children are fractions
// of the canvas, and switching this one object shows or hides everything built under it.
eng::GameObject& Panel(eng::Scene& scene, eng::Transform& parent, const std::string& name, bool shown) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    go.SetActive(shown);
    return go;
}

// The pointer is ignored unless asked for, so a decoration laid over a button does not take its
// presses. Pass true for a shape that is itself pressed or that must block what lies behind. A
// radius of half the height gives round ends.
eng::Image& Paint(eng::GameObject& go, glm::vec4 colour, float radius, bool catchesPointer = false) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    image.raycastTarget = catchesPointer;
    return image;
}

// Returns the object and not its image. A caller that wants the box to catch the pointer has to
// fetch the Image and switch raycastTarget on, as the developer panel and the setting switches do.
eng::GameObject& Box(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec4 colour, float radius, glm::vec2 offset = {0, 0}) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    Paint(go, colour, radius);
    return go;
}

// A full-screen dark layer that also keeps the pointer off what lies behind.
void Backdrop(eng::Scene& scene, eng::Transform& parent) {
    // Callers make this before the panel's card, so that the card lies above the dark layer and
    // its buttons stay reachable.
    eng::GameObject& go = scene.CreateObject("Backdrop", &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    Paint(go, kDim, 0, true);
}

// The size is fixed and wrapping is off, so a longer text is not broken into lines: leave enough
// width for the longest value the label will be given.
eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour = kInk,
                 glm::vec2 offset = {0, 0}) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.color = colour;
    return label;
}

// A white label over a dark copy of itself a few units lower, readable over the race picture; the copy
// follows whatever text the label is given later.
eng::Text& ShadowLabel(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, const std::string& text, float fontSize) {
    eng::Text& label = Label(scene, parent, name, anchor, size, text, fontSize, kWhite);
    // Heights grow upwards, so the negative second value puts the shadow below the letters.
    label.shadowOffset = {5, -6};
    label.shadowColor = kShade;
    return label;
}

// For a caption that belongs to the whole parent, such as a button's. It follows the parent's
// size, so it needs no anchor or size of its own.
eng::Text& StretchLabel(eng::Scene& scene, eng::Transform& parent, const std::string& text, float fontSize,
                        glm::vec4 colour = kWhite) {
    eng::GameObject& go = scene.CreateObject("Label", &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.color = colour;
    return label;
}

// The listener keeps a handle and looks it up at each press, so a press after the EventUi has gone
// does nothing instead of calling through a dangling pointer. The handler must be a method without
// parameters, because one signature serves every button.
void Bind(eng::Button& button, EventUi& ui, Handler handler) {
    eng::Handle<EventUi> h(&ui);
    button.onClick.AddListener([h, handler] {
        if (EventUi* e = h.get()) (e->*handler)();
    });
}

// A rounded button with a caption, bound to an EventUi handler.
eng::Button& MakeButton(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec4 colour, const std::string& caption, float fontSize,
                        EventUi& ui, Handler handler, glm::vec2 offset = {0, 0}) {
    eng::GameObject& go = Node(scene, parent, name, anchor, size, offset);
    // Half the height as radius makes a wide button a pill and a square one a circle: 130 by 130
    // gets a radius of 65.
    Paint(go, colour, size.y * 0.5f, true);
    auto& button = go.AddComponent<eng::Button>();
    Bind(button, ui, handler);
    // With an empty caption no label is made, which leaves the caller free to add one in another
    // colour, as the decline button of the win panel does.
    if (!caption.empty()) StretchLabel(scene, go.transform(), caption, fontSize);
    return button;
}

// One picture per VehicleId inside `parent`, all hidden; the screens show the level's one.
std::vector<eng::Handle<eng::GameObject>> Pictures(eng::Scene& scene, eng::Transform& parent, float size) {
    // The place in the list equals the VehicleId, so the loop must keep its order and leave no
    // gaps: entry 3 has to be the picture of vehicle 3.
    std::vector<eng::Handle<eng::GameObject>> out;
    for (int id = 0; id < 10; ++id) {
        eng::GameObject& pic = VehicleIcon::Build(scene, parent, id, size, true);
        pic.SetActive(false);
        out.emplace_back(&pic);
    }
    return out;
}

// An animation that only calls the panel's steps at the given times.
std::shared_ptr<const eng::AnimatorController> Opening(const std::vector<eng::AnimationClip::Event>& events) {
    // The clip moves nothing and lasts until its final event, so the events must be given in
    // rising time order: {1.4, 1.8} gives a duration of 1.8. If the last one listed were not the
    // latest, the clip would end before a later step. An empty list gives a duration of 0.
    eng::AnimationClip clip;
    clip.name = "Open";
    clip.duration = events.empty() ? 0.0f : events.back().time;
    clip.events = events;
    auto c = std::make_shared<eng::AnimatorController>("panel");
    c->AddState(eng::AnimatorController::State{"Open", {}, clip});
    return c;
}

// The components the screen functions share. None of the functions checks these pointers, so all
// three must be set before the first one runs. They are plain pointers, used during building and
// not kept afterwards.
struct Built {
    CanvaManagers* screens = nullptr;
    EventUi* ui = nullptr;
    UpdateVehicle* offers = nullptr;
};

// The vehicle button k (0..2): its face, the ten pictures, the reel over them and the cool-down overlay.
void VehicleButton(eng::Scene& scene, eng::Transform& bar, int k, float x, Built& b) {
    constexpr float kSize = 280;
    eng::GameObject& face =
        Node(scene, bar, "Vehicle button " + std::to_string(k + 1), {x, 0.5f}, {kSize, kSize});
    // The face catches the pointer for the whole button; the cover and the cool-down shade laid
    // over it are painted without catching it.
    Paint(face, kWhite, 70, true);
    auto& button = face.AddComponent<eng::Button>();
    button.interactable = false;  // until the race begins
    // The handler is picked by k, so the order here has to match the button numbers drawn on the
    // faces.
    static const Handler kClicks[3] = {&EventUi::Btn_click1, &EventUi::Btn_click2, &EventUi::Btn_click3};
    Bind(button, *b.ui, kClicks[k]);

    eng::GameObject& pictures = scene.CreateObject("Pictures", &face.transform());
    pictures.AddComponent<eng::RectTransform>().Stretch();
    std::vector<eng::Handle<eng::GameObject>> list = Pictures(scene, pictures.transform(), kSize);
    // CanvaManagers keeps three separate lists instead of an array, hence the choice by k. Each
    // receives its own copy of the handles, pointing to the same pictures.
    if (k == 0) b.screens->listVehicles1 = list;
    if (k == 1) b.screens->listVehicles2 = list;
    if (k == 2) b.screens->listVehicles3 = list;

    eng::GameObject& reelObject = scene.CreateObject("Reel", &face.transform());
    reelObject.AddComponent<eng::RectTransform>().Stretch();
    auto& reel = reelObject.AddComponent<eng::Scrollbar>();
    // The scrollbar carries a value for the reel and is not meant to be dragged. A control that is
    // not interactable takes its disabled colour, so that is set to white to leave the pictures
    // untinted.
    reel.interactable = false;
    reel.colors.disabled = kWhite;
    auto& blurred = reelObject.AddComponent<ManagerRandomRotation>();
    auto& view = reelObject.AddComponent<VehicleReel>();
    view.reel = &reel;
    eng::GameObject& cover = scene.CreateObject("Cover", &reelObject.transform());
    cover.AddComponent<eng::RectTransform>().Stretch();
    // The cover has the face's size, colour and corner radius, so while shown it hides the still
    // pictures beneath it exactly. It is made before the rolling pictures, which must lie above
    // it, and it is the first image in the blurred list.
    blurred.img.emplace_back(&Paint(cover, kWhite, 70));
    view.cover = &cover;
    for (int j = 0; j < 6; ++j) {
        eng::GameObject& slot = scene.CreateObject("Rolling " + std::to_string(j), &reelObject.transform());
        auto& rt = slot.AddComponent<eng::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {kSize * 0.8f, kSize * 0.8f};
        slot.AddComponent<eng::CanvasGroup>();
        // Steps of 7 through ten ids do not repeat within six pictures, and the k * 3 term gives
        // each button another start: button 0 rolls 1, 8, 5, 2, 9, 6 and button 1 rolls 4, 1, 8,
        // 5, 2, 9. The blurred list is passed along so that the pictures' images can join the
        // cover there.
        VehicleIcon::Build(scene, slot.transform(), (k * 3 + j * 7 + 1) % 10, kSize * 0.8f, false,
                           &blurred.img);
        slot.SetActive(false);
        view.pictures.emplace_back(&slot);
    }
    // The reel and its blur sit at the same index k in both arrays, which is also the index of the
    // button's cool-down shade below.
    b.ui->Scrollbar[static_cast<size_t>(k)] = &reel;
    b.ui->managerRandomRotations[static_cast<size_t>(k)] = &blurred;

    eng::GameObject& overlay = scene.CreateObject("Cooldown", &face.transform());
    overlay.AddComponent<eng::RectTransform>().Stretch();
    auto& shade = Paint(overlay, {0.08f, 0.09f, 0.16f, 0.55f}, 70);
    shade.fillMethod = eng::Image::FillMethod::Radial360;
    shade.fillOrigin = 2;  // from the top, like a clock hand
    // An amount of 0 covers nothing, so the button starts without a cool-down showing.
    shade.setFillAmount(0);
    b.ui->Images[static_cast<size_t>(k)] = &shade;

    // A small badge in the upper left corner, about 34 units from the left and top edges, with the
    // button's number counted from 1.
    eng::GameObject& key = Box(scene, face.transform(), "Key", {0.12f, 0.88f}, {60, 60}, kInk, 30);
    StretchLabel(scene, key.transform(), std::to_string(k + 1), 40);

    // EventUi has separate fields for the three buttons. The third also gives away its face
    // object, since that whole button is switched on and off.
    if (k == 0) b.ui->btn1 = &button;
    if (k == 1) b.ui->btn2 = &button;
    if (k == 2) {
        b.ui->btn3 = &button;
        b.ui->button3 = &face;
        face.SetActive(false);  // shown from display level 2
    }
}

// The in-race HUD: progress bars at the top, the replay button, the count-down and the vehicle buttons.
void Hud(eng::Scene& scene, eng::Transform& top, Built& b) {
    // Hidden at first: the start screen is the one built visible.
    eng::GameObject& hud = Panel(scene, top, "GameInUi", false);
    b.screens->gameInUi = &hud;
    eng::Transform& t = hud.transform();

    eng::GameObject& progress = Box(scene, t, "Progress", {0.5f, 0.905f}, {1020, 250}, {1, 1, 1, 0.8f}, 36);
    static const char* const kNames[4] = {"YOU", "BOT 1", "BOT 2", "BOT 3"};
    for (int i = 0; i < 4; ++i) {
        // Rows go down from the player's: 0.83, 0.61, 0.39 and 0.17 of the card's height.
        const float y = 0.83f - 0.22f * static_cast<float>(i);
        const glm::vec4 colour = kRacerColours[i];
        Label(scene, progress.transform(), std::string(kNames[i]) + " name", {0.1f, y}, {170, 50}, kNames[i],
              i == 0 ? 40 : 34, i == 0 ? kInk : glm::vec4{0.35f, 0.37f, 0.45f, 1.0f});
        // The player's bar is thicker than the bots' and so stands out. The corner radius and the
        // handle follow from this value: 40 gives a handle 64 wide, 28 gives one 52 wide.
        const float thick = i == 0 ? 40 : 28;
        eng::GameObject& bar = Box(scene, progress.transform(), std::string(kNames[i]) + " bar", {0.575f, y},
                                   {780, thick}, {0.82f, 0.84f, 0.90f, 1.0f}, thick * 0.5f);
        auto& slider = bar.AddComponent<eng::Slider>();
        // The bar displays progress and must not be dragged. White as the disabled colour keeps
        // the racer's own colour unchanged.
        slider.interactable = false;
        slider.colors.disabled = kWhite;
        eng::GameObject& fill = scene.CreateObject("Fill", &bar.transform());
        auto& fr = fill.AddComponent<eng::RectTransform>();
        // Both anchors sit at the left edge, over the full height and with no extra size, so the
        // fill starts with zero width and an untouched bar looks empty.
        fr.anchorMin = {0, 0};
        fr.anchorMax = {0, 1};
        fr.sizeDelta = {0, 0};
        slider.fillRect = &fr;
        Paint(fill, colour, thick * 0.5f);
        eng::GameObject& handle = scene.CreateObject("Handle", &bar.transform());
        auto& hr = handle.AddComponent<eng::RectTransform>();
        hr.sizeDelta = {thick + 24, thick + 24};
        slider.handleRect = &hr;
        Paint(handle, colour, (thick + 24) * 0.5f);
        // Index 0 is the player and 1 to 3 are the bots, the same order as the names and colours.
        b.ui->slider[static_cast<size_t>(i)] = &slider;
    }

    eng::Button& replay =
        MakeButton(scene, t, "Replay", {0.09f, 0.78f}, {130, 130}, {0.13f, 0.15f, 0.22f, 0.75f},
                   "\xE2\x86\xBB", 84, *b.ui, &EventUi::Btn_RePlay);
    replay.gameObject().SetActive(false);  // shown with "Start"
    b.ui->Btn_replay = &replay.gameObject();

    eng::GameObject& countDown = Node(scene, t, "TimesUp", {0.5f, 0.62f}, {760, 300});
    // One group over the dark back and the number lets both be faded together.
    b.ui->timesUpGroup = &countDown.AddComponent<eng::CanvasGroup>();
    Box(scene, countDown.transform(), "Back", {0.5f, 0.5f}, {760, 300}, {0.05f, 0.06f, 0.12f, 0.45f}, 150);
    b.ui->timesUpTxt = &StretchLabel(scene, countDown.transform(), "3", 210, kWhite);
    countDown.SetActive(false);
    b.ui->timesUp = &countDown;

    // Two buttons sit apart, three spread over the width (the third one is shown from display level 2).
    eng::GameObject& bar = Node(scene, t, "VehicleButtons", {0.5f, 0.165f}, {kW, 300});
    // The level is read once, while the scene is built, so the spacing stays as it is until the
    // scene is built again. With two buttons the centres are at 324 and 756 units; with three they
    // are at 216, 540 and 864, which leaves 44 units between faces 280 wide.
    const bool three = Pref::GetCurrentLevel() >= 2;
    const float xs[3] = {three ? 0.2f : 0.3f, three ? 0.5f : 0.7f, 0.8f};
    for (int k = 0; k < 3; ++k) VehicleButton(scene, bar.transform(), k, xs[k], b);
}

// One upgrade offer of the start screen: the vehicle's model, its level, and the coin or video face.
void Offer(eng::Scene& scene, eng::Transform& panel, int k, Built& b) {
    static const Handler kClicks[3] = {&EventUi::UpdateVehicleClick1, &EventUi::UpdateVehicleClick2,
                                       &EventUi::UpdateVehicleClick3};
    // The cards stand at 0.18, 0.50 and 0.82 of the panel's width: centres 326 units apart for
    // cards 300 wide, so a gap of about 26 remains.
    eng::GameObject& card = Node(scene, panel, "Offer " + std::to_string(k + 1),
                                 {0.18f + 0.32f * static_cast<float>(k), 0.42f}, {300, 330});
    Paint(card, {0.93f, 0.95f, 1.0f, 1.0f}, 40, true);
    auto& button = card.AddComponent<eng::Button>();
    Bind(button, *b.ui, kClicks[k]);
    b.ui->Btn_Update[static_cast<size_t>(k)] = &button;
    UpdateVehicle& offers = *b.offers;
    // Entry k of each array below belongs to the same card, so the group, model, level text, price
    // and faces must all be stored under the same k.
    offers.offerGroups[static_cast<size_t>(k)] = &card.AddComponent<eng::CanvasGroup>();

    eng::GameObject& model = Node(scene, card.transform(), "Model", {0.5f, 0.66f}, {170, 170});
    offers.manageUpdateVehicles[static_cast<size_t>(k)] = &model.AddComponent<ManageUpdateVehicle>();
    // These are separate pictures from those on the race buttons, so showing a vehicle on an offer
    // does not change what a race button shows.
    std::vector<eng::Handle<eng::GameObject>> models = Pictures(scene, model.transform(), 170);
    if (k == 0) offers.ListVehicle1 = models;
    if (k == 1) offers.ListVehicle2 = models;
    if (k == 2) offers.ListVehicle3 = models;
    offers.textLevel[static_cast<size_t>(k)] =
        &Label(scene, card.transform(), "Level", {0.5f, 0.33f}, {280, 56}, "Level 1", 42);

    // The coin and video faces occupy the same place on the card, so one of them has to be
    // inactive at a time. The coin face is the one shown at first, and both are handed to
    // CanvaManagers.
    eng::GameObject& byCoin = Box(scene, card.transform(), "ByCoin", {0.5f, 0.13f}, {260, 84}, kGreen, 42);
    CurrencyIcon::Coin(scene, byCoin.transform(), "Coin", {0.2f, 0.5f}, 60);
    offers.textCoins[static_cast<size_t>(k)] =
        &Label(scene, byCoin.transform(), "Price", {0.62f, 0.5f}, {160, 70}, "110", 48, kWhite);
    eng::GameObject& byAds = Box(scene, card.transform(), "ByAds", {0.5f, 0.13f}, {260, 84}, kOrange, 42);
    // The space after the escapes is needed: F is a hexadecimal digit and would otherwise be read
    // as part of the last one.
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
    // Rounds up to whole rows: 20 levels give 25 / 6 = 4 rows. The minimum of one row keeps the
    // grid from losing its height when there are no levels.
    const int rows = std::max(1, (levels + kPerRow - 1) / kPerRow);
    const glm::vec2 grid{kPerRow * (kButton.x + kGap), static_cast<float>(rows) * (kButton.y + kGap)};

    // The extra 60 leaves 30 units at each side of the grid; the extra 230 in height makes room
    // for the title above it and the gift button below. With 4 rows the grid is 960 by 440 and the
    // panel 1020 by 670.
    eng::GameObject& panel = Box(scene, start, "DevTools", {0.5f, 0.69f}, {grid.x + 60, grid.y + 230},
                                 {0.10f, 0.11f, 0.18f, 1.0f}, 30);
    panel.GetComponent<eng::Image>()->raycastTarget = true;  // keeps presses off the offers below
    Label(scene, panel.transform(), "Title", {0.5f, 1.0f}, {600, 60}, "DEVELOPER", 40, kGold, {0, -45});

    eng::GameObject& jumps = Node(scene, panel.transform(), "ToolLvUp", {0.5f, 0.5f}, grid, {0, 20});
    auto& levelUp = jumps.AddComponent<ToolLvUp>();
    levelUp.lv = levels;
    // Each copy takes the next place of the grid, counted by the copies already there.
    levelUp.Ob = [kButton, grid](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
        // Read before the new button is created, because the button becomes a child of the same
        // parent; reading it afterwards would leave the first cell empty. It also means that
        // nothing else may be put under this parent.
        const int i = static_cast<int>(parent->children().size());
        // Turns the cell number into an offset from the grid's centre, row 0 at the top. In a grid
        // of 960 by 440, button 0 lies at -400, 165, and button 7, in column 1 of row 1, at -240,
        // 55.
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
    // As in Bind, the press looks the component up through a handle. Bind itself takes EventUi
    // methods and cannot be used here.
    eng::Handle<ToolLvUp> tool(&levelUp);
    gift.AddComponent<eng::Button>().onClick.AddListener([tool] {
        if (ToolLvUp* t = tool.get()) t->GetCoin();
    });
    // The caption is plain text; the amount given is decided in ToolLvUp::GetCoin, so the two have
    // to be kept in step by hand.
    StretchLabel(scene, gift.transform(), "+1000 coins", 40);
    panel.SetActive(false);

    // A child of the start screen and not of the panel it opens. Inside the panel it would be
    // hidden along with it and could not open it again.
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

// The start screen: level, coins, settings, the upgrade offers and the start button at the bottom.
void StartScreen(eng::Scene& scene, eng::Transform& top, Built& b) {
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
    // Runs after Create has set b.offers, which Offer uses without a check.
    for (int k = 0; k < 3; ++k) Offer(scene, upgrades.transform(), k, b);
    b.ui->UpgradeUi = &upgrades;

    // Made after the upgrade card because the two overlap: the opened panel has to lie above the
    // offers.
    if (RaceScreens::kDevTools) DevTools(scene, t);

    eng::GameObject& hint = Box(scene, t, "Hint", {0.5f, 0.256f}, {960, 90}, {0.05f, 0.06f, 0.12f, 0.55f}, 45);
    StretchLabel(scene, hint.transform(), "Switch vehicles to match the ground!", 44);
    eng::Button& go = MakeButton(scene, t, "Btn_StartGame", {0.5f, 0.175f}, {660, 200}, kGreen, "START", 104,
                                 *b.ui, &EventUi::Btn_StartGame);
    // The order of this list counts. START goes in first, then the lose panel's next level button,
    // then the win panel's claim button; SettingsPanel finally inserts its close button in front.
    // The result is close, START, next level, claim, so changing the build order in Create changes
    // it too.
    b.ui->mainButtons.emplace_back(&go);
}

// The sad racer of the lose panel: a face with a frown and a tear.
void SadRacer(eng::Scene& scene, eng::Transform& parent, GameOverUi& lose) {
    eng::GameObject& human = Node(scene, parent, "GameOverHuman", {0.5f, 0.56f}, {260, 260});
    Box(scene, human.transform(), "Cap", {0.5f, 0.86f}, {250, 90}, VehicleIcon::Colour(0), 45);
    // A radius of half the side makes the square a circle; the eyes are made the same way, and the
    // tear, narrower than high, becomes a capsule.
    Box(scene, human.transform(), "Face", {0.5f, 0.45f}, {230, 230}, {1.0f, 0.80f, 0.60f, 1.0f}, 115);
    Box(scene, human.transform(), "Eye L", {0.38f, 0.55f}, {30, 30}, kInk, 15);
    Box(scene, human.transform(), "Eye R", {0.62f, 0.55f}, {30, 30}, kInk, 15);
    eng::GameObject& mouthL = Box(scene, human.transform(), "Mouth L", {0.415f, 0.29f}, {62, 14}, kInk, 7);
    // The two strokes are tilted in opposite directions so that they meet high in the middle and
    // drop at the outer ends. Swapping the signs of 25 and -25 would turn the frown into a smile.
    mouthL.transform().setLocalEulerAngles({0, 0, 25});
    eng::GameObject& mouthR = Box(scene, human.transform(), "Mouth R", {0.585f, 0.29f}, {62, 14}, kInk, 7);
    mouthR.transform().setLocalEulerAngles({0, 0, -25});
    Box(scene, human.transform(), "Tear", {0.66f, 0.42f}, {22, 40}, {0.35f, 0.65f, 1.0f, 1.0f}, 11);
    human.SetActive(false);
    lose.GameOverHuman = &human;
}

// The lose panel: title, the sad racer, next level by video and try again.
void LosePanel(eng::Scene& scene, eng::Transform& top, Built& b) {
    // The panel opens with its backdrop and card; the title, the sad racer and the two buttons
    // start inactive and are handed to GameOverUi.
    eng::GameObject& lose = Panel(scene, top, "GameOverUi", false);
    b.screens->GameOverUi = &lose;
    auto& sequence = lose.AddComponent<GameOverUi>();
    // The names are those of the panel's steps, called 1.4 and 1.8 seconds into the clip, so a
    // step renamed in GameOverUi has to be renamed here as well.
    lose.AddComponent<eng::Animator>().SetController(Opening({{1.4f, "Run2"}, {1.8f, "Run3"}}));
    Backdrop(scene, lose.transform());
    eng::GameObject& card = Box(scene, lose.transform(), "Card", {0.5f, 0.55f}, {920, 1180}, kCard, 60);
    card.AddComponent<PanelPop>();
    eng::Transform& c = card.transform();

    eng::GameObject& title = Node(scene, c, "GameOver", {0.5f, 0.86f}, {880, 240});
    Label(scene, title.transform(), "Title", {0.5f, 0.62f}, {880, 140}, "YOU LOSE", 120, kRed);
    Label(scene, title.transform(), "Sub", {0.5f, 0.15f}, {880, 60}, "Pick better vehicles next time", 44,
          {0.35f, 0.37f, 0.45f, 1.0f});
    title.SetActive(false);
    sequence.GameOver = &title;
    SadRacer(scene, c, sequence);

    eng::Button& next = MakeButton(scene, c, "Btn_NextLv", {0.5f, 0.25f}, {700, 170}, kGreen,
                                   "NEXT LEVEL \xE2\x96\xB6", 72, *b.ui, &EventUi::Btn_NextLv);
    // What the button pays (the reward of this display level), in money for the factories; shown with it.
    eng::GameObject& reward = Node(scene, next.transform(), "Reward", {0.5f, 1.0f}, {700, 90}, {0, 75});
    CurrencyIcon::Bill(scene, reward.transform(), "Bill", {0.13f, 0.5f}, 110);
    // The amount is worked out while the scene is built, from the level current at that moment,
    // and no pointer to this label is kept here for a later change.
    Label(scene, reward.transform(), "Amount", {0.6f, 0.5f}, {540, 80},
          "+ " + std::to_string(GameController::RewardOf(Pref::GetCurrentLevel())) + " for factories", 48, kInk);
    next.gameObject().SetActive(false);
    sequence.Btn_NextLv = &next.gameObject();
    // Enters the list of main buttons, while the try again button below stays out of it.
    b.ui->mainButtons.emplace_back(&next);
    // The second button tries the level again.
    eng::Button& again = MakeButton(scene, c, "Btn_Nothanks", {0.5f, 0.09f}, {480, 120}, kGrey, "TRY AGAIN",
                                    54, *b.ui, &EventUi::Btn_TryLevelAgain);
    again.gameObject().SetActive(false);
    sequence.Btn_Nothanks = &again.gameObject();
}

// The lucky wheel: five multiplier slots between two rims, the pointer and the multiplied reward.
void Wheel(eng::Scene& scene, eng::Transform& card, WheelLuckyUi& sequence) {
    constexpr float kBar = 900;
    eng::GameObject& wheel = Node(scene, card, "WheelLucky", {0.5f, 0.40f}, {kBar, 330});
    auto& animator = wheel.AddComponent<eng::Animator>();
    // WheelLucky and WheelSpin are both given this same animator, so the spin and the reading of
    // the wheel rest on one animation.
    animator.SetController(WheelSpin::Controller());
    auto& lucky = wheel.AddComponent<WheelLucky>();
    lucky.an = &animator;
    auto& spin = wheel.AddComponent<WheelSpin>();
    spin.an = &animator;
    // The travel must equal the width of the bar made below. With another value the pointer would
    // stand over a different cell than the one its position means.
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
        // Counts in segments: the first slot starts at 0 to take in the left rim, and the last
        // runs to the end to take in the right one. With 5 slots and 7 segments the ranges are
        // 0-2, 2-3, 3-4, 4-5 and 5-7, so they meet without gaps.
        const int from = k == 0 ? 0 : k + 1, to = k == slots - 1 ? WheelSpin::kSegments : k + 2;
        // The middle of the range as a fraction of the bar: for the range 0-2 of 7 segments that
        // is 1/7, about 0.143.
        const float x = 0.5f * static_cast<float>(from + to) / static_cast<float>(WheelSpin::kSegments);
        const int m = WheelSpin::kSlots[static_cast<size_t>(k)];
        // Colour follows the multiplier and not the place: 5 is red, 3 is green and other values
        // are blue.
        const glm::vec4 colour = m == 5 ? kRed : m == 3 ? kGreen : glm::vec4{0.25f, 0.55f, 0.95f, 1.0f};
        // The 8 units taken off the width leave a narrow gap between neighbouring slots. With 7
        // segments a single one is about 129 units, so an inner slot is about 121 wide and an end
        // slot about 249.
        eng::GameObject& slot = Box(scene, bar.transform(), "Slot " + std::to_string(k), {x, 0.5f},
                                    {segment * static_cast<float>(to - from) - 8, 130}, colour, 24);
        StretchLabel(scene, slot.transform(), "x" + std::to_string(m), 60);
    }
    eng::GameObject& pointer = Node(scene, bar.transform(), "Pointer", {0.5f, 0.5f}, {24, 190});
    Paint(pointer, kInk, 12);
    Box(scene, pointer.transform(), "Knob", {0.5f, 1.0f}, {56, 56}, kInk, 28);
    // WheelSpin gets the pointer's rectangle, which starts in the middle of the bar; the knob is a
    // child and moves with it.
    spin.pointer = pointer.GetComponent<eng::RectTransform>();

    // Switched off after its parts are built and wired, and handed to the panel's sequence like
    // the panel's other late parts.
    wheel.SetActive(false);
    sequence.WheelLucky = &wheel;
}

// The lucky panel: the place, the counted-up reward, the wheel, claim by video and decline.
void LuckyPanel(eng::Scene& scene, eng::Transform& top, Built& b) {
    // Works like the lose panel, with one step more: the place, the reward, the wheel and the two
    // buttons start inactive and are handed to WheelLuckyUi, which the clip's events drive.
    eng::GameObject& lucky = Panel(scene, top, "UiLucky", false);
    b.screens->UiLucky = &lucky;
    auto& sequence = lucky.AddComponent<WheelLuckyUi>();
    lucky.AddComponent<eng::Animator>().SetController(
        Opening({{0.8f, "Run2"}, {1.4f, "Run3"}, {1.6f, "Run4"}}));
    Backdrop(scene, lucky.transform());
    // Named because the bank and the reward turn fractions of the card into offsets from its
    // centre: 0.36 of 940 puts the bank 338 units to the right, and 0.29 of 1320 puts it 383 up.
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
    // The text is empty here and CanvaManagers holds the label, while the box around it goes to
    // the panel's sequence: one component owns the words, another the moment they appear.
    b.screens->txt_IndexWin = &StretchLabel(scene, place.transform(), "", 84, kInk);
    place.SetActive(false);
    sequence.IndexWin = &place;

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
    // The three bills start at -200, -160 and -120 from the reward's centre, close to the still
    // bill at its left, so that they seem to leave from it.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& flying =
            CurrencyIcon::Bill(scene, reward.transform(), "Flying bill " + std::to_string(i), {0.5f, 0.5f}, 90,
                               {-200.0f + 40.0f * static_cast<float>(i), 0});
        // At scale 0 the bill is invisible even when the reward is shown, so it stays unseen until
        // something scales it up.
        flying.transform().setLocalScale(glm::vec3(0.0f));
        flying.AddComponent<GetCoinUi>().target = &bank;
    }
    // The flying bills are children of the reward, so they are inactive with it.
    reward.SetActive(false);
    sequence.CoinWin = &reward;

    Wheel(scene, c, sequence);

    eng::Button& claim = MakeButton(scene, c, "Btn_WatchAds", {0.5f, 0.17f}, {700, 170}, kOrange,
                                    "CLAIM \xE2\x96\xB6", 80, *b.ui, &EventUi::Btn_WatchAdsLuckyUi);
    claim.gameObject().SetActive(false);
    sequence.Btn_WatchAds = &claim.gameObject();
    b.ui->mainButtons.emplace_back(&claim);
    // The fully transparent colour still leaves an image that catches the pointer, so the whole
    // 420 by 90 area can be pressed although just the words are seen. The empty caption makes room
    // for the grey label below.
    eng::Button& decline = MakeButton(scene, c, "Btn_NoThanks", {0.5f, 0.05f}, {420, 90}, {1, 1, 1, 0}, "", 0,
                                      *b.ui, &EventUi::Btn_noThanks);
    StretchLabel(scene, decline.transform(), "No thanks", 50, {0.45f, 0.47f, 0.55f, 1.0f});
    decline.gameObject().SetActive(false);
    sequence.Btn_NoThanks = &decline.gameObject();
}

// A sliding switch: a track with "ON" and "OFF" at its ends and a knob that covers one of them whole (the
// labels sit at the knob's two resting places and are narrower than it).
eng::GameObject& Switch(eng::Scene& scene, eng::Transform& card, const std::string& name, float y,
                        SettingUi& settings, void (SettingUi::*press)()) {
    Label(scene, card, name, {0.3f, y}, {360, 90}, name, 60);
    eng::GameObject& track = Box(scene, card, name + " switch", {0.72f, y}, {240, 100}, kInk, 50);
    // Box paints without catching the pointer, so it is switched on here; otherwise the button on
    // the track would get no presses.
    track.GetComponent<eng::Image>()->raycastTarget = true;
    auto& button = track.AddComponent<eng::Button>();
    // The same guard as in Bind, for methods of SettingUi: a press after the component has gone is
    // ignored.
    eng::Handle<SettingUi> h(&settings);
    button.onClick.AddListener([h, press] {
        if (SettingUi* s = h.get()) (s->*press)();
    });
    // Half the track is 120 and half the knob 46, so a rest at 62 leaves 12 units between the knob
    // and the track's end. A change to the size of the track or the knob calls for a new value.
    constexpr float kRest = 62;
    Label(scene, track.transform(), "On", {0.5f, 0.5f}, {90, 60}, "ON", 30, kGreen, {-kRest, 0});
    Label(scene, track.transform(), "Off", {0.5f, 0.5f}, {90, 60}, "OFF", 30, kGrey, {kRest, 0});
    // The knob is made last, so it lies above both words. It starts on the right, over OFF, and
    // the switch therefore reads ON until the knob is moved to the left. The knob is returned
    // because SettingUi needs it.
    return Box(scene, track.transform(), "Knob", {0.5f, 0.5f}, {92, 92}, kWhite, 46, {kRest, 0});
}

// The settings panel: music and sound switches and a close button.
void SettingsPanel(eng::Scene& scene, eng::Transform& top, Built& b, SettingUi& settings) {
    eng::GameObject& panel = Panel(scene, top, "SettingUi", false);
    // EventUi gets the panel, since its SettingOn and SettingOff are bound to the opening and
    // closing buttons, while the knobs below go to SettingUi.
    b.ui->SettingUi = &panel;
    Backdrop(scene, panel.transform());
    eng::GameObject& card = Box(scene, panel.transform(), "Card", {0.5f, 0.55f}, {840, 760}, kCard, 60);
    card.AddComponent<PanelPop>();
    eng::Transform& c = card.transform();
    Label(scene, c, "Title", {0.5f, 0.86f}, {800, 120}, "SETTINGS", 96);
    settings.Click1 = &Switch(scene, c, "MUSIC", 0.62f, settings, &SettingUi::Btn_Mussic);
    settings.Click2 = &Switch(scene, c, "SOUND", 0.40f, settings, &SettingUi::Btn_Sfx);
    eng::Button& close = MakeButton(scene, c, "Close", {0.5f, 0.14f}, {420, 130}, kGreen, "CLOSE", 64, *b.ui,
                                    &EventUi::SettingOff);
    // Space and Enter close the panel first while it is open.
    b.ui->mainButtons.insert(b.ui->mainButtons.begin(), eng::Handle<eng::Button>(&close));
}

}  // namespace

// Puts the canvas and its managing components on one root object, connects them to the player, the
// speed data and the game controller, and then builds the screens beneath it. The connections come
// first because the screen functions bind buttons to the interface component and fill the offers
// while they run. The returned reference is to a component on the root, which belongs to the
// scene.
CanvaManagers& RaceScreens::Create(eng::Scene& scene, MoveController& player, InforPlayer& info,
                                   GameController& controller) {
    eng::GameObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    auto& scaler = root.AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {kW, kH};
    // Screens wider than the portrait reference keep its height, narrower ones its width.
    auto& match = root.AddComponent<ScalerUI>();
    // The same reference size as given to the scaler above; the two must agree.
    match.baseWidth = kW;
    match.baseHeight = kH;

    Built b;
    b.screens = &root.AddComponent<CanvaManagers>();
    b.screens->canvas = &canvas;
    b.ui = &root.AddComponent<EventUi>();
    EventUi& ui = *b.ui;
    ui.MoveController = &player;
    ui.InforPlayer = &info;
    ui.GameController = &controller;
    ui.CanvaManagers = b.screens;
    ui.GameRun[0] = &player.gameObject();
    auto& settings = root.AddComponent<SettingUi>();
    settings.MoveController = &player;
    // The offers share the upgrade levels of the player's speed lookup.
    b.offers = &root.AddComponent<UpdateVehicle>();
    ui.UpdateVehicle = b.offers;
    GetSpeed* lookup = player.GetSpeed.get();
    // A missing table is created on the lookup first and then shared, so that both sides point to
    // one object and an upgrade bought on the start screen reaches the player's speeds. With no
    // lookup at all, the offers' table is left as it was.
    if (lookup && !lookup->STO) lookup->STO = std::make_shared<STO_InforVehiclePlayer>();
    if (lookup) b.offers->STO = lookup->STO;

    eng::Transform& top = root.transform();
    // Later screens lie above earlier ones, so the panels come after the race display and the
    // start screen, and the settings come last to cover them all. This order also decides the
    // order of the main buttons.
    Hud(scene, top, b);
    StartScreen(scene, top, b);
    LosePanel(scene, top, b);
    LuckyPanel(scene, top, b);
    SettingsPanel(scene, top, b, settings);
    return *b.screens;
}

}  // namespace sb
