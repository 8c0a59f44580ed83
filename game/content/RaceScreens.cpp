#include "game/content/RaceScreens.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/PlayerRacer.h"
#include "game/ui/CanvaManagers.h"

namespace sb {

namespace {

// Reference units of the portrait canvas.
constexpr float kW = 1080.0f;
constexpr float kH = 1920.0f;

eng::GameObject& Panel(eng::Scene& scene, eng::Transform& parent, const std::string& name, bool shown) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    go.SetActive(shown);
    return go;
}

eng::GameObject& Box(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec4 colour) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Place(anchor, size);
    auto& image = go.AddComponent<eng::Image>();
    image.color = colour;
    image.cornerRadius = 24;
    return go;
}

eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 size, const std::string& text, float fontSize) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Place(anchor, size);
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    return label;
}

// One hidden picture per VehicleId inside a button frame; the start screen shows the level's one.
std::vector<eng::Handle<eng::GameObject>> Pictures(eng::Scene& scene, eng::Transform& parent, int button) {
    const float x = 0.2f + 0.3f * static_cast<float>(button);
    eng::GameObject& frame = Box(scene, parent, "Vehicle button " + std::to_string(button + 1), {x, 0.1f},
                                 {260, 260}, {1.0f, 1.0f, 1.0f, 0.9f});
    std::vector<eng::Handle<eng::GameObject>> out;
    for (int id = 0; id < 10; ++id) {
        eng::GameObject& pic = scene.CreateObject(PlayerRacer::ModelName(id), &frame.transform());
        pic.AddComponent<eng::RectTransform>().Stretch();
        auto& name = pic.AddComponent<eng::Text>();
        name.text = PlayerRacer::ModelName(id);
        name.fontSize = 40;
        pic.SetActive(false);
        out.emplace_back(&pic);
    }
    return out;
}

}  // namespace

CanvaManagers& RaceScreens::Create(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    auto& scaler = root.AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {kW, kH};
    auto& screens = root.AddComponent<CanvaManagers>();
    screens.canvas = &canvas;
    eng::Transform& top = root.transform();

    eng::GameObject& start = Panel(scene, top, "StartGameUi", true);
    screens.startGameUi = &start;
    screens.Leveltxt = &Label(scene, start.transform(), "Level", {0.5f, 0.9f}, {800, 120}, "LEVEL 1", 90);
    eng::GameObject& coins =
        Box(scene, start.transform(), "Coins", {0.8f, 0.96f}, {300, 90}, {1.0f, 0.85f, 0.2f, 1.0f});
    screens.textCoin = &Label(scene, coins.transform(), "TextCoin", {0.5f, 0.5f}, {280, 80}, "0", 56);
    screens.listVehicles1 = Pictures(scene, start.transform(), 0);
    screens.listVehicles2 = Pictures(scene, start.transform(), 1);
    screens.listVehicles3 = Pictures(scene, start.transform(), 2);
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 at{0.2f + 0.3f * static_cast<float>(k), 0.3f};
        eng::GameObject& byCoin = Box(scene, start.transform(), "Upgrade coin " + std::to_string(k + 1), at,
                                      {260, 120}, {0.3f, 0.75f, 0.35f, 1.0f});
        eng::GameObject& byAds = Box(scene, start.transform(), "Upgrade ads " + std::to_string(k + 1), at,
                                     {260, 120}, {0.95f, 0.55f, 0.2f, 1.0f});
        byAds.SetActive(false);
        screens.ButtonUpdatesByCoin[static_cast<size_t>(k)] = &byCoin;
        screens.ButtonUpdatesByAds[static_cast<size_t>(k)] = &byAds;
    }

    screens.gameInUi = &Panel(scene, top, "GameInUi", false);

    eng::GameObject& lose = Panel(scene, top, "GameOverUi", false);
    Box(scene, lose.transform(), "Backdrop", {0.5f, 0.5f}, {kW, kH}, {0.0f, 0.0f, 0.0f, 0.6f});
    Label(scene, lose.transform(), "Title", {0.5f, 0.75f}, {900, 160}, "YOU LOSE", 110);
    screens.GameOverUi = &lose;

    eng::GameObject& lucky = Panel(scene, top, "UiLucky", false);
    Box(scene, lucky.transform(), "Backdrop", {0.5f, 0.5f}, {kW, kH}, {0.0f, 0.0f, 0.0f, 0.6f});
    Label(scene, lucky.transform(), "Title", {0.5f, 0.8f}, {900, 160}, "YOU WIN", 110);
    screens.txt_IndexWin = &Label(scene, lucky.transform(), "IndexWin", {0.5f, 0.68f}, {600, 120}, "", 90);
    screens.UiLucky = &lucky;
    return screens;
}

}  // namespace sb
