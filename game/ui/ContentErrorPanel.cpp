/*
 * Builds the whole panel from scratch on each call: a root with its own canvas and a nearly opaque
 * dark image, then a fixed title and the caller's message as two text children. Nothing here hides
 * or destroys it, so the returned root is the caller's way to do so.
 */
#include "game/ui/ContentErrorPanel.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb {

eng::GameObject& ContentErrorPanel::Show(eng::Scene& scene, const std::string& message) {
    eng::GameObject& root = scene.CreateObject("ContentError");
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 10000;  // above every screen, and it takes every tap
    root.AddComponent<eng::CanvasScaler>();
    root.AddComponent<eng::RectTransform>().Stretch();
    auto& shade = root.AddComponent<eng::Image>();
    shade.color = {0.12f, 0.13f, 0.17f, 0.96f};

    eng::GameObject& title = scene.CreateObject("Title", &root.transform());
    title.AddComponent<eng::RectTransform>().Place({0.5f, 0.78f}, {960, 120});
    auto& titleText = title.AddComponent<eng::Text>();
    titleText.text = "This level cannot be loaded";
    titleText.fontSize = 64;
    titleText.bold = true;
    titleText.color = {1.0f, 0.78f, 0.3f, 1.0f};

    eng::GameObject& body = scene.CreateObject("Message", &root.transform());
    body.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, {960, 700});
    auto& bodyText = body.AddComponent<eng::Text>();
    bodyText.text = message;
    bodyText.fontSize = 40;
    // Aligned to the upper left, a message of several lines starts at the top of the 700-unit box
    // and reads downward.
    bodyText.alignment = eng::Text::Alignment::UpperLeft;
    bodyText.color = {0.95f, 0.95f, 0.95f, 1.0f};
    return root;
}

}  // namespace sb
