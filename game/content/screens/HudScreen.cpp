/*
 * Builds the widget tree shown during a race and hands pointers to its live parts to the code that
 * drives them. Build makes the panel, a progress slider for each racer, the replay button, the
 * count-down and the vehicle buttons, which VehicleButton puts together one at a time. No value is
 * animated here: the finished parts are written into the fields and arrays of b.ui and b.screens,
 * by racer or button index, so both must be set before the call.
 */
#include "game/content/screens/HudScreen.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/core/Pref.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/EventUi.h"
#include "game/ui/ManagerRandomRotation.h"
#include "game/ui/VehicleIcon.h"
#include "game/ui/VehicleReel.h"

namespace sb {

using namespace screens;

namespace {

// The racers' colours on the progress bars: the player, then the three bots.
const glm::vec4 kRacerColours[4] = {{1.0f, 0.62f, 0.10f, 1.0f},
                                    {0.90f, 0.25f, 0.30f, 1.0f},
                                    {0.25f, 0.55f, 0.95f, 1.0f},
                                    {0.60f, 0.35f, 0.85f, 1.0f}};

// The vehicle button k (0..2): its face, the ten pictures, the reel over them and the cool-down overlay.
void VehicleButton(eng::Scene& scene, eng::Transform& bar, int k, float x, ScreenRefs& b) {
    constexpr float kSize = 280;
    eng::GameObject& face =
        Node(scene, bar, "Vehicle button " + std::to_string(k + 1), {x, 0.5f}, {kSize, kSize});
    Paint(face, kWhite, 70, true);
    auto& button = face.AddComponent<eng::Button>();
    button.interactable = false;  // until the race begins
    // Indexed by k, so the order of this table ties a button to its click method: k = 0 gets
    // Btn_click1.
    static const Handler kClicks[3] = {&EventUi::Btn_click1, &EventUi::Btn_click2, &EventUi::Btn_click3};
    Bind(button, *b.ui, kClicks[k]);

    eng::GameObject& pictures = scene.CreateObject("Pictures", &face.transform());
    pictures.AddComponent<eng::RectTransform>().Stretch();
    std::vector<eng::Handle<eng::GameObject>> list = Pictures(scene, pictures.transform(), kSize);
    // Each button's pictures go to a field of their own, so a fourth button would need a new field
    // as well as a new handler.
    if (k == 0) b.screens->listVehicles1 = list;
    if (k == 1) b.screens->listVehicles2 = list;
    if (k == 2) b.screens->listVehicles3 = list;

    eng::GameObject& reelObject = scene.CreateObject("Reel", &face.transform());
    reelObject.AddComponent<eng::RectTransform>().Stretch();
    auto& reel = reelObject.AddComponent<eng::Scrollbar>();
    // The scrollbar only shows the roll and takes no input; the white disabled tint keeps that
    // locked state from colouring it.
    reel.interactable = false;
    reel.colors.disabled = kWhite;
    auto& blurred = reelObject.AddComponent<ManagerRandomRotation>();
    auto& view = reelObject.AddComponent<VehicleReel>();
    view.reel = &reel;
    eng::GameObject& cover = scene.CreateObject("Cover", &reelObject.transform());
    cover.AddComponent<eng::RectTransform>().Stretch();
    // The cover enters the image list first, and the same list is passed to VehicleIcon::Build
    // below, so one ManagerRandomRotation serves the whole reel.
    blurred.img.emplace_back(&Paint(cover, kWhite, 70));
    view.cover = &cover;
    for (int j = 0; j < 6; ++j) {
        eng::GameObject& slot = scene.CreateObject("Rolling " + std::to_string(j), &reelObject.transform());
        auto& rt = slot.AddComponent<eng::RectTransform>();
        // Both anchors sit on the centre, so the slot keeps its own size, 280 * 0.8 = 224, instead
        // of stretching with the reel.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {kSize * 0.8f, kSize * 0.8f};
        slot.AddComponent<eng::CanvasGroup>();
        // Steps of 7 modulo 10 give six different vehicles in a reel, and k * 3 shifts the start:
        // button 0 gets 1, 8, 5, 2, 9, 6 and button 1 gets 4, 1, 8, 5, 2, 9.
        VehicleIcon::Build(scene, slot.transform(), (k * 3 + j * 7 + 1) % 10, kSize * 0.8f, false,
                           &blurred.img);
        slot.SetActive(false);
        view.pictures.emplace_back(&slot);
    }
    // The reel and its rotation share the index k in both arrays, as does the cool-down image
    // below; keep the three in step.
    b.ui->Scrollbar[static_cast<size_t>(k)] = &reel;
    b.ui->managerRandomRotations[static_cast<size_t>(k)] = &blurred;

    // The face's children are made from back to front: pictures, reel, this shade, then the key
    // number. Keep that order when adding parts.
    eng::GameObject& overlay = scene.CreateObject("Cooldown", &face.transform());
    overlay.AddComponent<eng::RectTransform>().Stretch();
    auto& shade = Paint(overlay, {0.08f, 0.09f, 0.16f, 0.55f}, 70);
    shade.fillMethod = eng::Image::FillMethod::Radial360;
    shade.fillOrigin = 2;  // from the top, like a clock hand
    // Starts with nothing filled, so no cool-down shows on a fresh button.
    shade.setFillAmount(0);
    b.ui->Images[static_cast<size_t>(k)] = &shade;

    eng::GameObject& key = Box(scene, face.transform(), "Key", {0.12f, 0.88f}, {60, 60}, kInk, 30);
    StretchLabel(scene, key.transform(), std::to_string(k + 1), 40);

    if (k == 0) b.ui->btn1 = &button;
    if (k == 1) b.ui->btn2 = &button;
    if (k == 2) {
        b.ui->btn3 = &button;
        b.ui->button3 = &face;
        face.SetActive(false);  // shown from display level 2
    }
}

}  // namespace

// The in-race HUD: progress bars at the top, the replay button, the count-down and the vehicle buttons.
void HudScreen::Build(eng::Scene& scene, eng::Transform& top, ScreenRefs& b) {
    eng::GameObject& hud = Panel(scene, top, "GameInUi", false);
    b.screens->gameInUi = &hud;
    eng::Transform& t = hud.transform();

    eng::GameObject& progress = Box(scene, t, "Progress", {0.5f, 0.905f}, {1020, 250}, {1, 1, 1, 0.8f}, 36);
    static const char* const kNames[4] = {"YOU", "BOT 1", "BOT 2", "BOT 3"};
    for (int i = 0; i < 4; ++i) {
        // Rows run downwards from the player's: y is 0.83, 0.61, 0.39 and 0.17, which is 55 units
        // apart on the 250 high box.
        const float y = 0.83f - 0.22f * static_cast<float>(i);
        const glm::vec4 colour = kRacerColours[i];
        Label(scene, progress.transform(), std::string(kNames[i]) + " name", {0.1f, y}, {170, 50}, kNames[i],
              i == 0 ? 40 : 34, i == 0 ? kInk : glm::vec4{0.35f, 0.37f, 0.45f, 1.0f});
        const float thick = i == 0 ? 40 : 28;
        eng::GameObject& bar = Box(scene, progress.transform(), std::string(kNames[i]) + " bar", {0.575f, y},
                                   {780, thick}, {0.82f, 0.84f, 0.90f, 1.0f}, thick * 0.5f);
        auto& slider = bar.AddComponent<eng::Slider>();
        slider.interactable = false;
        // The bars are locked against dragging, so they wear the disabled tint; white leaves the
        // racer's colour as painted.
        slider.colors.disabled = kWhite;
        eng::GameObject& fill = scene.CreateObject("Fill", &bar.transform());
        auto& fr = fill.AddComponent<eng::RectTransform>();
        // The fill starts with no width at the left edge and the full height of the bar; the
        // slider gets it as its fillRect.
        fr.anchorMin = {0, 0};
        fr.anchorMax = {0, 1};
        fr.sizeDelta = {0, 0};
        slider.fillRect = &fr;
        Paint(fill, colour, thick * 0.5f);
        eng::GameObject& handle = scene.CreateObject("Handle", &bar.transform());
        auto& hr = handle.AddComponent<eng::RectTransform>();
        // The knob is 24 larger than the bar is thick, 64 for the player and 52 for a bot, and a
        // radius of half its size makes it round.
        hr.sizeDelta = {thick + 24, thick + 24};
        slider.handleRect = &hr;
        Paint(handle, colour, (thick + 24) * 0.5f);
        // Index 0 is the player and 1 to 3 are the bots, the same order as kNames and
        // kRacerColours.
        b.ui->slider[static_cast<size_t>(i)] = &slider;
    }

    eng::Button& replay =
        MakeButton(scene, t, "Replay", {0.09f, 0.78f}, {130, 130}, {0.13f, 0.15f, 0.22f, 0.75f},
                   "\xE2\x86\xBB", 84, *b.ui, &EventUi::Btn_RePlay);
    replay.gameObject().SetActive(false);  // shown with "Start"
    b.ui->Btn_replay = &replay.gameObject();

    eng::GameObject& countDown = Node(scene, t, "TimesUp", {0.5f, 0.62f}, {760, 300});
    // The group sits on the parent of both the dark back and the digits, so one component covers
    // the two.
    b.ui->timesUpGroup = &countDown.AddComponent<eng::CanvasGroup>();
    Box(scene, countDown.transform(), "Back", {0.5f, 0.5f}, {760, 300}, {0.05f, 0.06f, 0.12f, 0.45f}, 150);
    b.ui->timesUpTxt = &StretchLabel(scene, countDown.transform(), "3", 210, kWhite);
    countDown.SetActive(false);
    b.ui->timesUp = &countDown;

    // Two buttons sit apart, three spread over the width (the third one is shown from display level 2).
    eng::GameObject& bar = Node(scene, t, "VehicleButtons", {0.5f, 0.165f}, {kW, 300});
    // The level is read once, while building, so the spacing stays as it is until the HUD is built
    // again. Below level 2 the buttons stand at 0.3 and 0.7, otherwise at 0.2, 0.5 and 0.8; the
    // third is built in both cases, because its pointers are stored either way.
    const bool three = Pref::GetCurrentLevel() >= 2;
    const float xs[3] = {three ? 0.2f : 0.3f, three ? 0.5f : 0.7f, 0.8f};
    for (int k = 0; k < 3; ++k) VehicleButton(scene, bar.transform(), k, xs[k], b);
}

}  // namespace sb
