/*
 * Assembles the loading screen in one pass. The app-wide managers come first, then a canvas with
 * its backdrop, title and progress bar, and last the loader, which is handed the bar's image to
 * work with.
 */
#include "game/content/LoadingScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/LoadGameManager.h"
#include "game/core/MapManager.h"
#include "game/services/ServiceSetup.h"

namespace sb {

void LoadingScene::Build(eng::Scene& scene) {
    AudioManager::Create(scene);
    // Ads, pacing, app-open ads, analytics, attribution and the remote interval, for the app run.
    ServiceSetup::Build(scene);
    // Keeps the waypoint content's template for the app run (its object survives scene loads).
    if (!MapManager::Instance) scene.CreateObject("MapManager").AddComponent<MapManager>();

    eng::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<eng::Canvas>();
    root.AddComponent<eng::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};

    eng::GameObject& backdrop = scene.CreateObject("Backdrop", &root.transform());
    backdrop.AddComponent<eng::RectTransform>().Stretch();
    backdrop.AddComponent<eng::Image>().color = {0.36f, 0.62f, 0.95f, 1.0f};

    eng::GameObject& title = scene.CreateObject("Title", &root.transform());
    title.AddComponent<eng::RectTransform>().Place({0.5f, 0.62f}, {900, 200});
    auto& text = title.AddComponent<eng::Text>();
    text.text = "SWITCHBACK";
    text.fontSize = 120;
    text.bold = true;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};

    eng::GameObject& frame = scene.CreateObject("Loading frame", &root.transform());
    frame.AddComponent<eng::RectTransform>().Place({0.5f, 0.2f}, {800, 60});
    auto& back = frame.AddComponent<eng::Image>();
    back.color = {1.0f, 1.0f, 1.0f, 0.5f};
    // Half of the frame's height of 60, so both ends are full half circles.
    back.cornerRadius = 30;

    eng::GameObject& bar = scene.CreateObject("Loading bar", &frame.transform());
    // Stretched over the frame, the fill has the same outline, which is why it repeats the radius
    // of 30. Change the two together.
    bar.AddComponent<eng::RectTransform>().Stretch();
    auto& fill = bar.AddComponent<eng::Image>();
    fill.color = {1.0f, 0.85f, 0.2f, 1.0f};
    fill.cornerRadius = 30;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillOrigin = eng::Image::kOriginLeft;
    // The bar starts empty and, with its origin on the left, grows to the right as the amount
    // rises.
    fill.setFillAmount(0);

    auto& loader = scene.CreateObject("LoadGameManager").AddComponent<LoadGameManager>();
    // Assigned once AddComponent has returned, so the loader cannot count on the image while it is
    // being added.
    loader.loadingImg = &fill;
}

}  // namespace sb
