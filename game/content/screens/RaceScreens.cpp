/*
 * Assembles the race canvas: it creates the root object, puts the shared UI components on it,
 * links them to the player and the controller, and then lets each screen build its own part.
 * ScreenRefs carries the component pointers from here into the builders, so all three must be set
 * before the first Build call.
 */
#include "game/content/screens/RaceScreens.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/content/screens/HudScreen.h"
#include "game/content/screens/LosePanel.h"
#include "game/content/screens/LuckyPanel.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/content/screens/SettingsPanel.h"
#include "game/content/screens/StartScreen.h"
#include "game/core/GameController.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/economy/UpdateVehicle.h"
#include "game/player/MoveController.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/EventUi.h"
#include "game/ui/ScalerUI.h"
#include "game/ui/SettingUi.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

#ifdef SWITCHBACK_DEV_TOOLS
// Defined here rather than in the header, so the macro has to be set when this source is compiled;
// StartScreen reads the constant at run time.
const bool RaceScreens::kDevTools = true;
#else
const bool RaceScreens::kDevTools = false;
#endif

using namespace screens;

CanvaManagers& RaceScreens::Create(eng::Scene& scene, MoveController& player, InforPlayer& info,
                                   GameController& controller) {
    eng::GameObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    auto& scaler = root.AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {kW, kH};
    // Screens wider than the portrait reference keep its height, narrower ones its width.
    auto& match = root.AddComponent<ScalerUI>();
    match.baseWidth = kW;
    match.baseHeight = kH;

    ScreenRefs b;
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
    // The lookup may be null, in which case the offers keep the STO they were created with.
    // Otherwise a missing table is made once and both sides hold the same object, so a level
    // changed through one is seen by the other.
    GetSpeed* lookup = player.GetSpeed.get();
    if (lookup && !lookup->STO) lookup->STO = std::make_shared<STO_InforVehiclePlayer>();
    if (lookup) b.offers->STO = lookup->STO;

    eng::Transform& top = root.transform();
    // The order matters for mainButtons: StartScreen and LuckyPanel append to it, while
    // SettingsPanel inserts its close button at the front and so ends up ahead of them.
    HudScreen::Build(scene, top, b);
    StartScreen::Build(scene, top, b);
    LosePanel::Build(scene, top, b);
    LuckyPanel::Build(scene, top, b);
    SettingsPanel::Build(scene, top, b, settings);
    return *b.screens;
}

}  // namespace sb
