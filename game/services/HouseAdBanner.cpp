/*
 * Builds the banner as a small object tree (canvas root, strip, label) and puts the component on
 * the root, so that Dismiss removes all of it by destroying one object.
 */
#include "game/services/HouseAdBanner.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb {

HouseAdBanner& HouseAdBanner::Open(eng::Engine& engine, bool top) {
    eng::Scene& scene = engine.scenes().persistentScene();
    eng::GameObject& root = scene.CreateObject("House banner");
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<eng::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};

    eng::GameObject& strip = scene.CreateObject("Strip", &root.transform());
    auto& rect = strip.AddComponent<eng::RectTransform>();
    // Anchors and pivot share this edge, so the strip grows inward from it: at the top y is 1 and
    // its 160 units reach down, at the bottom y is 0 and they reach up. The anchors already span
    // the width, so sizeDelta adds 0 to it.
    const float edge = top ? 1.0f : 0.0f;
    rect.anchorMin = {0.0f, edge};
    rect.anchorMax = {1.0f, edge};
    rect.pivot = {0.5f, edge};
    rect.sizeDelta = {0.0f, kHeight};
    rect.setAnchoredPosition({0.0f, 0.0f});
    auto& image = strip.AddComponent<eng::Image>();
    image.color = {0.12f, 0.14f, 0.22f, 0.92f};
    image.raycastTarget = false;

    eng::GameObject& label = scene.CreateObject("Label", &strip.transform());
    label.AddComponent<eng::RectTransform>().Stretch();
    auto& text = label.AddComponent<eng::Text>();
    text.text = "Ad  SWITCHBACK: ten vehicles, one finish line";
    text.fontSize = 46;
    text.color = {1.0f, 0.85f, 0.2f, 1.0f};

    auto& banner = root.AddComponent<HouseAdBanner>();
    banner.top = top;
    return banner;
}

void HouseAdBanner::Dismiss() {
    // A repeated call while the destroy is pending does nothing.
    if (!gameObject().IsDestroyPending()) scene().Destroy(gameObject());
}

}  // namespace sb
