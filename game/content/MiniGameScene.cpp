/*
 * Builds the walk-around mini-game from a map description: a screen of counters, button and stick,
 * and a world of ground, money piles, build plots, a walker and a camera. The screen is made first
 * and on its own, because the walker needs its stick and because it has to remain when the map
 * fails to load. The world builders then run in order of need, each returning the objects that the
 * next ones are wired to. Positions in the map are two-dimensional: their x is world x and their y
 * is world z. Most of the work here is wiring; the components do the rest once the scene runs.
 */
#include "game/content/MiniGameScene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/content/ContentTemplates.h"
#include "game/content/art/KeepOnScreen.h"
#include "game/content/art/MiniGameModels.h"
#include "game/content/track/MiniGameMap.h"
#include "game/core/Const.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/MoveMoney.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/AutoHide.h"
#include "game/minigame/BuildFactory.h"
#include "game/minigame/FactoryManagers.h"
#include "game/minigame/MapMiniGameManager.h"
#include "game/minigame/UiMiniGame.h"
#include "game/services/ManagerAds.h"
#include "game/services/RunInter.h"
#include "game/ui/CurrencyIcon.h"
#include "game/ui/SaveNotice.h"
#include "game/vehicles/MovePlayer.h"
#include "game/vehicles/PlayerMovement.h"

namespace sb {

namespace {

using Models = MiniGameModels;
using eng::MeshKind;

constexpr int kBills = 30;       // bills of a pile and of the carried stack
constexpr int kExtraBills = 10;  // extra bills of each, used from 3000 on
// Size of the trigger box around a pile. BuildPile lifts its centre by half the height, so it
// reaches from the ground up to 3.
const glm::vec3 kPileZone{5.0f, 3.0f, 5.0f};
// Width (x) and depth (z) of a plot's pad. The trigger, the visible pad, the place of the progress
// bar and the shift allowed to the price sign all derive from it, so they move together.
const glm::vec2 kPadSize{6.0f, 5.0f};
constexpr float kWallHeight = 3.0f;

// What BuildScreen hands back. Both point at components that belong to the scene, so the struct
// must not be kept beyond it.
struct Screen {
    UiMiniGame* ui = nullptr;
    eng::Joystick* stick = nullptr;
};

// The anchor is a fraction of the parent, with y growing upwards, and the size is in canvas units.
// The pivot is set after Place so that the box sits centred on the anchor. The object is returned
// so that callers can hang children and further components on it.
eng::GameObject& UiBox(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, glm::vec4 colour, float radius) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    auto& rect = go.AddComponent<eng::RectTransform>();
    rect.Place(anchor, size);
    rect.pivot = {0.5f, 0.5f};  // centred on its anchor
    auto& image = go.AddComponent<eng::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return go;
}

eng::Text& UiLabel(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 size, const std::string& text, float fontSize) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    auto& rect = go.AddComponent<eng::RectTransform>();
    rect.Place(anchor, size);
    rect.pivot = {0.5f, 0.5f};
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return label;
}

// The counters at the top, the run button under them, the coin pop-up and the stick low in the middle,
// where a thumb of either hand rests on a phone held upright.
Screen BuildScreen(eng::Scene& scene, int countLv) {
    eng::GameObject& root = scene.CreateObject("UiMiniGame");
    root.AddComponent<eng::Canvas>();
    root.AddComponent<eng::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    auto& ui = root.AddComponent<UiMiniGame>();
    ui.CountLv = countLv;
    eng::Transform& top = root.transform();

    eng::GameObject& coins =
        UiBox(scene, top, "Coins", {0.27f, 0.95f}, {440, 110}, {0.98f, 0.78f, 0.2f, 1.0f}, 55);
    CurrencyIcon::Coin(scene, coins.transform(), "Coin icon", {0.13f, 0.5f}, 84);
    ui.Coin1Txt = &UiLabel(scene, coins.transform(), "Coin1Txt", {0.6f, 0.5f}, {320, 90}, "0", 60);
    eng::GameObject& money =
        UiBox(scene, top, "Money", {0.73f, 0.95f}, {440, 110}, {0.3f, 0.72f, 0.35f, 1.0f}, 55);
    CurrencyIcon::Bill(scene, money.transform(), "Bill icon", {0.14f, 0.5f}, 100);
    ui.Coin2Txt = &UiLabel(scene, money.transform(), "Coin2Txt", {0.6f, 0.5f}, {320, 90}, "0", 60);

    eng::GameObject& run =
        UiBox(scene, top, "Btn_Run", {0.5f, 0.86f}, {480, 150}, {0.95f, 0.45f, 0.2f, 1.0f}, 75);
    auto& button = run.AddComponent<eng::Button>();
    UiLabel(scene, run.transform(), "Label", {0.5f, 0.5f}, {460, 120}, "NEXT RACE", 64);
    // The listener holds a handle rather than the bare pointer, so a click that comes after the
    // screen component is gone finds null and does nothing.
    eng::Handle<UiMiniGame> handle(&ui);
    button.onClick.AddListener([handle] {
        if (UiMiniGame* u = handle.get()) u->Btn_RunGame();
    });
    // The button starts hidden, yet the screen component keeps a pointer to it and can bring it up
    // later.
    run.SetActive(false);
    ui.Btn_Run = &button;

    eng::GameObject& popup =
        UiBox(scene, top, "UiCoin", {0.5f, 0.66f}, {560, 200}, {0.1f, 0.1f, 0.15f, 0.75f}, 60);
    CurrencyIcon::Coin(scene, popup.transform(), "Coin icon", {0.2f, 0.5f}, 110);
    UiLabel(scene, popup.transform(), "Plus", {0.38f, 0.5f}, {80, 120}, "+", 90);
    ui.CoinGetTxt = &UiLabel(scene, popup.transform(), "CoinGetTxt", {0.66f, 0.5f}, {300, 120}, "0", 90);
    popup.AddComponent<AutoHide>(2.0f);
    popup.SetActive(false);
    ui.UiCoin = &popup;

    eng::GameObject& stickObject =
        UiBox(scene, top, "Joystick", {0.5f, 0.0f}, {440, 440}, {1.0f, 1.0f, 1.0f, 0.25f}, 220);
    // The anchor lies on the bottom edge and the box is centred on it, so without this shift half
    // the stick would be off the screen. Raised by 380, the 440-high box covers 160 to 600 units
    // above the edge.
    stickObject.GetComponent<eng::RectTransform>()->setAnchoredPosition({0, 380});
    auto& stick = stickObject.AddComponent<eng::Joystick>();
    eng::GameObject& knob = UiBox(scene, stickObject.transform(), "Knob", {0.5f, 0.5f}, {180, 180},
                                  {1.0f, 1.0f, 1.0f, 0.85f}, 90);
    // The knob lies over the stick's own area; not being a raycast target, it lets a touch through
    // to the Joystick beneath it.
    knob.GetComponent<eng::Image>()->raycastTarget = false;
    stick.handle = knob.GetComponent<eng::RectTransform>();
    return {&ui, &stick};
}

// A solid box of the map (ground, wall) with its look.
void Solid(eng::Scene& scene, const std::string& name, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    eng::GameObject& go = scene.CreateObject(name);
    go.transform().setPosition(centre);
    go.AddComponent<eng::BoxCollider>(size);
    Models::Shape(scene, go.transform(), "Look", MeshKind::Box, glm::vec3(0.0f), size, colour);
}

// Each slab is 1 thick and centred at -0.5, so its top is exactly y = 0, the level that piles,
// plots and the walker are placed against.
void BuildGround(eng::Scene& scene, const MiniGameMap& map) {
    for (size_t k = 0; k < map.areas.size(); ++k) {
        const MiniGameMap::Rect& g = map.areas[k].ground;
        const glm::vec2 c = g.Centre(), s = g.Size();
        Solid(scene, "Area " + std::to_string(k), {c.x, -0.5f, c.y}, {s.x, 1.0f, s.y},
              glm::vec4(map.areas[k].color, 1.0f));
    }
    const MiniGameMap::Rect b = map.Bounds();
    const glm::vec2 c = b.Centre(), s = b.Size();
    // Meadow beyond the walls, so the camera never looks into the void; nothing walks there.
    eng::GameObject& meadow = scene.CreateObject("Meadow");
    // Its top is at -0.6 + 0.5 = -0.1, just under the areas, so the two surfaces do not flicker
    // through each other. It reaches 80 beyond the bounds on each side and, unlike the areas, gets
    // no collider here.
    Models::Shape(scene, meadow.transform(), "Look", MeshKind::Box, {c.x, -0.6f, c.y},
                  {s.x + 160.0f, 1.0f, s.y + 160.0f}, {0.42f, 0.66f, 0.36f, 1.0f});
    const glm::vec4 stone{0.72f, 0.7f, 0.66f, 1.0f};
    const float y = kWallHeight * 0.5f;
    // Walls stand outside the bounds with their inner face on the edge: with min.x = 0 the west
    // wall spans -1 to 0. West and east are 2 longer than the map, which closes the corners that
    // north and south leave open.
    Solid(scene, "Wall west", {b.min.x - 0.5f, y, c.y}, {1.0f, kWallHeight, s.y + 2.0f}, stone);
    Solid(scene, "Wall east", {b.max.x + 0.5f, y, c.y}, {1.0f, kWallHeight, s.y + 2.0f}, stone);
    Solid(scene, "Wall south", {c.x, y, b.min.y - 0.5f}, {s.x, kWallHeight, 1.0f}, stone);
    Solid(scene, "Wall north", {c.x, y, b.max.y + 0.5f}, {s.x, kWallHeight, 1.0f}, stone);
}

// Signs lean back as far as the camera looks down, so they face it.
float SignTilt(const MiniGameMap& map) {
    const glm::vec3 o = map.cameraOffset;
    // An offset of y = 10, z = -10 gives 45 degrees. The lower limit keeps the second argument
    // positive, so a camera straight above yields just under 90 degrees and the signs never tip
    // over backwards.
    return glm::degrees(std::atan2(o.y, std::max(0.001f, -o.z)));
}

// The id is the index of the area in the map. The walker's model has to exist already, since the
// pile is linked to it.
GetMoneys& BuildPile(eng::Scene& scene, const MiniGameMap& map, const MiniGameMap::Area& area, int id,
                     MovePlayer& model) {
    eng::GameObject& root = scene.CreateObject("Money pile " + std::to_string(id));
    root.transform().setPosition({area.pile.x, 0.0f, area.pile.y});
    root.AddComponent<eng::BoxCollider>(kPileZone, glm::vec3(0.0f, kPileZone.y * 0.5f, 0.0f), true);
    auto& pile = root.AddComponent<GetMoneys>();
    pile.IdMap = id;
    pile.PlayerMovement = &model;
    Models::Shape(scene, root.transform(), "Pallet", MeshKind::Box, {0, 0.15f, 0}, {4.4f, 0.3f, 2.8f},
                  {0.6f, 0.45f, 0.3f, 1.0f});
    for (int i = 0; i < kBills; ++i) {
        eng::GameObject& slot = scene.CreateObject("Slot " + std::to_string(i), &root.transform());
        // Three columns, at x = -1.3, 0 and 1.3, filled layer by layer: bill 0 lies at the left at
        // height 0.36, just above the pallet's top of 0.3, and bill 29 at the right in layer 9, at
        // 0.36 + 1.26 = 1.62.
        slot.transform().setLocalPosition(
            {static_cast<float>(i % 3 - 1) * 1.3f, 0.36f + 0.14f * static_cast<float>(i / 3), 0.0f});
        pile.ArrayMoneys.emplace_back(&Models::Bill(scene, slot.transform(), "Bill " + std::to_string(i)));
    }
    // The extra bills lie on the top bill, so they are seen exactly while the pile shows all thirty.
    eng::Transform& top = pile.ArrayMoneys.back()->transform();
    for (int i = 0; i < kExtraBills; ++i) {
        MoveMoney& extra = Models::Bill(scene, top, "Extra bill " + std::to_string(i));
        // The pose is made neutral relative to the top bill, and the extra bill is itself switched
        // on, so whether it shows depends on that parent alone.
        extra.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        extra.transform().setLocalScale(glm::vec3(1.0f));
        extra.gameObject().SetActive(true);
        pile.ArrayMoneys2.emplace_back(&extra);
    }
    eng::Text& amount = Models::Sign(scene, root.transform(), "CanvasCoin", {0, 3.4f, 0}, {3.6f, 1.2f},
                                     {0.25f, 0.62f, 0.3f, 0.9f}, "0", SignTilt(map));
    // Sign returns the text inside the sign; its parent is the whole board, and that is what gets
    // hidden and later shown.
    eng::GameObject& sign = amount.transform().parent()->gameObject();
    sign.SetActive(false);
    pile.CanvasCoin = &sign;
    pile.textCoin = &amount;
    return pile;
}

// The parts of the walker that BuildWorld passes on: the root goes to the map manager and the
// camera, the model to the piles and the money stack, and the two lists of bills to the money
// stack.
struct Walker {
    eng::GameObject* root = nullptr;
    MovePlayer* model = nullptr;
    std::vector<eng::Handle<MoveMoney>> stack;
    std::vector<eng::Handle<MoveMoney>> extras;
};

// The root carries collision and movement while its child carries the animator and the carried
// money. Both halves read the same stick.
Walker BuildWalker(eng::Scene& scene, const MiniGameMap& map, eng::Joystick& stick) {
    Walker w;
    eng::GameObject& root = scene.CreateObject("Player");
    root.setTag(Const::Player);
    // A height of 2 with its centre at 1 puts the feet at the root's origin, so placing the root
    // on the ground stands the walker on it.
    auto& cc = root.AddComponent<eng::CharacterController>(0.6f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    auto& movement = root.AddComponent<PlayerMovement>();
    movement.controller = &cc;
    movement.joystick = &stick;
    movement.speed = map.walkerSpeed;
    movement.gravity = map.walkerGravity;

    eng::GameObject& modelObject = scene.CreateObject("Model", &root.transform());
    auto& animator = modelObject.AddComponent<eng::Animator>();
    animator.setController(Models::WalkerAnimations());
    auto& model = modelObject.AddComponent<MovePlayer>();
    model.joystick = &stick;
    model.animator = &animator;
    movement.MovePlayer = &model;
    Models::BuildWalker(scene, modelObject.transform());

    // The carried stack: two columns held in front (the model's front is its -z).
    eng::GameObject& stackRoot = scene.CreateObject("Stack", &modelObject.transform());
    stackRoot.transform().setLocalPosition({0.0f, 1.0f, -0.8f});
    eng::Transform* topSlot = nullptr;
    for (int i = 0; i < kBills; ++i) {
        eng::GameObject& slot = scene.CreateObject("Slot " + std::to_string(i), &stackRoot.transform());
        // Two bills to a layer, the odd one 0.5 further forward: bill 0 is at height 0, and bill
        // 29 in layer 14 at 1.82.
        slot.transform().setLocalPosition(
            {0.0f, 0.13f * static_cast<float>(i / 2), -0.5f * static_cast<float>(i % 2)});
        w.stack.emplace_back(&Models::Bill(scene, slot.transform(), "Bill " + std::to_string(i)));
        // After the loop this is the last slot. The extra bills hang on the slot, not on its bill
        // as in a pile, so hiding that bill does not hide them. It stays null if kBills were 0,
        // and the next loop dereferences it.
        topSlot = &slot.transform();
    }
    for (int i = 0; i < kExtraBills; ++i)
        w.extras.emplace_back(&Models::Bill(scene, *topSlot, "Extra bill " + std::to_string(i)));
    w.root = &root;
    w.model = &model;
    return w;
}

// The root stands at the factory's site, and the pad is an offset from that site, not a world
// position. Everything below is placed relative to the root.
eng::GameObject& BuildPlot(eng::Scene& scene, const MiniGameMap& map, const MiniGameMap::Plot& plot) {
    eng::GameObject& root = scene.CreateObject("Plot " + std::to_string(plot.id));
    root.transform().setPosition({plot.site.x, 0.0f, plot.site.y});
    const glm::vec3 padCentre{plot.pad.x, 0.0f, plot.pad.y};
    root.AddComponent<eng::BoxCollider>(glm::vec3(kPadSize.x, 3.0f, kPadSize.y),
                                        padCentre + glm::vec3(0, 1.5f, 0), true);
    auto& build = root.AddComponent<BuildFactory>();
    build.idFactory = plot.id;
    build.maxSize = plot.maxSize;
    // A negative opensArea means that the plot opens no area. With opensArea = 1 the flag is true
    // and idMap is 1; with -1 on a plot in area 0 the flag is false and idMap is 0.
    build.CheckConverMap = plot.opensArea >= 0;
    build.idMap = plot.opensArea >= 0 ? plot.opensArea : plot.area;

    eng::GameObject& line = scene.CreateObject("Line", &root.transform());
    eng::Transform& l = line.transform();
    Models::Shape(scene, l, "Pad", MeshKind::Box, padCentre + glm::vec3(0, 0.04f, 0),
                  {kPadSize.x, 0.08f, kPadSize.y}, {1.0f, 0.95f, 0.75f, 1.0f});
    // The outline of the factory to come.
    const glm::vec3 s = plot.size;
    const glm::vec4 chalk{1.0f, 1.0f, 1.0f, 1.0f};
    // Each pass draws two opposite edges: for a size of 8 by 6 they lie at z = -3 and 3, and at x
    // = -4 and 4.
    for (int side : {-1, 1}) {
        Models::Shape(scene, l, "Edge", MeshKind::Box, {0, 0.05f, side * s.z * 0.5f}, {s.x, 0.1f, 0.25f},
                      chalk);
        Models::Shape(scene, l, "Edge", MeshKind::Box, {side * s.x * 0.5f, 0.05f, 0}, {0.25f, 0.1f, s.z},
                      chalk);
    }
    build.txtCoin = &Models::Sign(scene, l, "Price", padCentre + glm::vec3(0, 2.6f, 0), {3.6f, 1.2f},
                                  {0.9f, 0.45f, 0.2f, 0.9f}, std::to_string(BuildFactory::PriceOf(plot.id)),
                                  SignTilt(map));
    // A plot at the map's edge still shows its whole price, over its pad.
    build.txtCoin->transform().parent()->gameObject().AddComponent<KeepOnScreen>().maxShift =
        kPadSize.x * 0.5f;
    // The bar lies on the ground beside the pad and grows away from the camera: the bar's local y is its
    // height, turned to run along +z.
    const glm::quat flat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // The bar begins 0.6 beyond the pad's right edge and half its full length towards the camera,
    // so it is centred on the pad when full: with maxSize 4 it runs from -2 to 2 along z.
    const glm::vec3 barStart = padCentre + glm::vec3(kPadSize.x * 0.5f + 0.6f, 0.06f, -plot.maxSize * 0.5f);
    eng::GameObject& back = scene.CreateObject("Bar back", &l);
    back.transform().setLocalPosition(barStart - glm::vec3(0, 0.02f, 0));
    back.transform().setLocalRotation(flat);
    Models::Shape(scene, back.transform(), "Look", MeshKind::Box, {0, plot.maxSize * 0.5f, 0},
                  {0.8f, plot.maxSize, 0.05f}, {0.3f, 0.3f, 0.3f, 1.0f});
    eng::GameObject& bar = scene.CreateObject("Bar", &l);
    bar.transform().setLocalPosition(barStart);
    bar.transform().setLocalRotation(flat);
    // The bar's look is 1 long and starts at its origin, so the y scale is the visible length: 0
    // shows nothing, and maxSize covers the back exactly. Keep the look's centre at 0.5, or the
    // bar would grow from the wrong end.
    bar.transform().setLocalScale({1.0f, 0.0f, 1.0f});
    Models::Shape(scene, bar.transform(), "Look", MeshKind::Box, {0, 0.5f, 0}, {0.6f, 1.0f, 0.06f},
                  {0.35f, 0.85f, 0.35f, 1.0f});
    build.sr = &bar;
    build.line = &line;

    eng::GameObject& target = scene.CreateObject("Target", &root.transform());
    target.transform().setLocalPosition(padCentre + glm::vec3(0, 1.0f, 0));
    build.target = &target;
    // Plots start hidden. BuildWorld gives them to the map manager and links each to the next.
    root.SetActive(false);
    return root;
}

// A single cloud serves the whole map through the manager, and it starts hidden like the coin
// pop-up.
eng::GameObject& BuildCloud(eng::Scene& scene) {
    eng::GameObject& cloud = scene.CreateObject("effCloud");
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 0.85f};
    const glm::vec3 puffs[] = {
        {0, 0, 0}, {1.6f, 0.4f, 0.3f}, {-1.5f, 0.3f, -0.2f}, {0.4f, 1.2f, -0.4f}, {-0.6f, -0.5f, 0.8f}};
    int n = 0;
    for (const glm::vec3& p : puffs)
        Models::Shape(scene, cloud.transform(), "Puff " + std::to_string(n++), MeshKind::Sphere, p,
                      glm::vec3(2.2f), white);
    cloud.AddComponent<AutoHide>(1.5f);
    cloud.SetActive(false);
    return cloud;
}

// Does nothing while a live instance from an earlier load exists, so the templates keep the plots
// they were first made from. Their order is that of the map's plots.
void EnsureFactoryTemplates(eng::Scene& scene, const MiniGameMap& map) {
    if (FactoryManagers::ins && FactoryManagers::ins->IsAlive()) return;
    auto& managers = scene.CreateObject("FactoryManagers").AddComponent<FactoryManagers>();
    // Each builder captures its own copy of the plot: the map is a local of Build and is gone by
    // the time a later call could need it.
    for (const MiniGameMap::Plot& plot : map.plots)
        managers.factorys.emplace_back([plot](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
            return Models::FactoryModel(s, parent, plot);
        });
}

// The order matters: the walker precedes the piles that point to its model, and all plots exist
// before they are chained.
void BuildWorld(eng::Scene& scene, const MiniGameMap& map, eng::Joystick& stick) {
    EnsureFactoryTemplates(scene, map);
    BuildGround(scene, map);

    auto& manager = scene.CreateObject("MapMiniGameManager").AddComponent<MapMiniGameManager>();
    for (size_t k = 0; k < map.areas.size(); ++k) {
        const MiniGameMap::Area& a = map.areas[k];
        manager.pointSaves.emplace_back(a.start.x, 0.05f, a.start.y);
        // Only areas with a fence add an entry, so a position in Raos is not an area number: with
        // fences on areas 1 and 2 alone, Raos[0] belongs to area 1. pointSaves, in contrast, has
        // one entry per area.
        if (a.fence) manager.Raos.emplace_back(&Models::Fence(scene, "Rao " + std::to_string(k), *a.fence));
    }

    Walker walker = BuildWalker(scene, map, stick);
    auto& stack = scene.CreateObject("proccessMoney").AddComponent<proccessMoney>();
    stack.ArrayMoneys = walker.stack;
    stack.ArrayMoneys2 = walker.extras;
    stack.MovePlayer = walker.model;
    for (size_t k = 0; k < map.areas.size(); ++k)
        stack.GetMoneys.emplace_back(
            &BuildPile(scene, map, map.areas[k], static_cast<int>(k), *walker.model));

    std::vector<eng::GameObject*> plots;
    for (const MiniGameMap::Plot& plot : map.plots) plots.push_back(&BuildPlot(scene, map, plot));
    for (size_t i = 0; i < plots.size(); ++i) {
        manager.minigames.emplace_back(plots[i]);
        // The last plot has no successor and keeps the NextFactory it was created with.
        if (i + 1 < plots.size()) plots[i]->GetComponent<BuildFactory>()->NextFactory = plots[i + 1];
    }
    manager.effCloud = &BuildCloud(scene);
    manager.MovePlayer = walker.root;

    eng::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<eng::Camera>();
    auto& follow = cameraObject.AddComponent<eng::FollowCamera>();
    follow.target = walker.root;
    // SignTilt reads this same offset, so a new camera position in the map also turns the signs.
    follow.offset = map.cameraOffset;
    follow.lookOffset = map.cameraLook;
    follow.positionSmoothing = 8.0f;

    // The manager places and shows the walker when the scene starts.
    walker.root->SetActive(false);
}

}  // namespace

void MiniGameScene::Register(eng::Engine& engine) {
    engine.scenes().Register(kName, [](eng::Scene& scene) { Build(scene); });
}

// The world's builders throw nothing past this method as long as the exception derives from
// std::exception.
void MiniGameScene::Build(eng::Scene& scene) {
    // Survivors of the loading screen; made here only when the mini-game is the first scene.
    AudioManager::Create(scene);
    ManagerAds::Create(scene);
    RunInter::Create(scene);

    const int countLv = ContentTemplates::LevelCount(scene.engine().resources());
    if (countLv < 1)
        eng::Log::Error(std::string(kName) + ": no level files; the run button will find no level");
    // The screen gets a count of at least 1 even when there are no level files: 0 becomes 1, while
    // 12 stays 12.
    Screen screen = BuildScreen(scene, countLv < 1 ? 1 : countLv);
    SaveNotice::Create(scene);
    try {
        // The map is loaded completely before the first world object is made, so a file that fails
        // to load adds nothing to the scene.
        const MiniGameMap map = MiniGameMap::Load(scene.engine().resources());
        BuildWorld(scene, map, *screen.stick);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string(kName) + ": the map cannot be built: " + e.what());
    }
}

}  // namespace sb
