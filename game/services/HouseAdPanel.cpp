/*
 * Draws a timed house ad and reports its end. Open builds the object tree, hands the component the
 * two parts it will change (the countdown text and the close button) and returns it for the caller
 * to set onFinished and onClose. Update then counts down and calls ShowState, which rewrites the
 * text and, for the kinds that must run out first, shows or hides the close button. A callback may
 * dismiss the panel while it runs, so each is called from a copy.
 */
#include "game/services/HouseAdPanel.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Pref.h"

namespace sb {
namespace {

// Returns the text so that Open can adjust it further (bold, wrap) or keep its address, as it does
// for the countdown.
eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Place(anchor, size);
    auto& t = go.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

const char* Headline(HouseAdPanel::Kind kind) {
    switch (kind) {
        case HouseAdPanel::Kind::RewardedVideo:
            return "Watch to the end for your reward";
        case HouseAdPanel::Kind::AppOpen:
            // "Back" only to a player who has been past the first level; a first launch starts on it.
            return Pref::GetCurrentLevel() > 1 ? "Welcome back, racer!" : "Welcome, racer!";
        case HouseAdPanel::Kind::Interstitial:
            break;
    }
    return "Ten vehicles. One finish line.";
}

glm::vec4 CardColour(HouseAdPanel::Kind kind) {
    switch (kind) {
        case HouseAdPanel::Kind::RewardedVideo:
            return {0.98f, 0.72f, 0.16f, 1.0f};
        case HouseAdPanel::Kind::AppOpen:
            return {0.30f, 0.78f, 0.45f, 1.0f};
        case HouseAdPanel::Kind::Interstitial:
            break;
    }
    return {0.36f, 0.62f, 0.95f, 1.0f};
}

}  // namespace

HouseAdPanel& HouseAdPanel::Open(eng::Engine& engine, Kind kind, float seconds, bool testMode) {
    eng::Scene& scene = engine.scenes().persistentScene();
    eng::GameObject& root = scene.CreateObject("House ad");
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<eng::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};

    // The backdrop catches every press, so nothing under the ad can be touched while it shows.
    eng::GameObject& backdrop = scene.CreateObject("Backdrop", &root.transform());
    backdrop.AddComponent<eng::RectTransform>().Stretch();
    backdrop.AddComponent<eng::Image>().color = {0.05f, 0.07f, 0.15f, 0.96f};

    eng::GameObject& card = scene.CreateObject("Card", &root.transform());
    card.AddComponent<eng::RectTransform>().Place({0.5f, 0.55f}, {900, 1100});
    auto& cardImage = card.AddComponent<eng::Image>();
    cardImage.color = CardColour(kind);
    cardImage.cornerRadius = 60;
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Text& name =
        Label(scene, card.transform(), "Name", {0.5f, 0.7f}, {860, 200}, "SWITCHBACK", 105, white);
    name.bold = true;
    name.wrap = false;
    Label(scene, card.transform(), "Headline", {0.5f, 0.45f}, {820, 260}, Headline(kind), 70, white);
    Label(scene, card.transform(), "Call", {0.5f, 0.18f}, {820, 120}, "Play free now", 60, white);
    Label(scene, root.transform(), "Ad mark", {0.08f, 0.965f}, {160, 70}, testMode ? "Test ad" : "Ad", 40,
          white);

    // These fields and closeButton must be set before ShowState runs below: it reads kind and left
    // and writes through both pointers.
    auto& panel = root.AddComponent<HouseAdPanel>();
    panel.kind = kind;
    panel.seconds = seconds;
    panel.left = seconds;
    panel.countdown = &Label(scene, root.transform(), "Countdown", {0.5f, 0.2f}, {900, 100}, "", 56, white);

    eng::GameObject& close = scene.CreateObject("Close", &root.transform());
    close.AddComponent<eng::RectTransform>().Place({0.9f, 0.95f}, {140, 140});
    auto& closeImage = close.AddComponent<eng::Image>();
    closeImage.color = {1.0f, 1.0f, 1.0f, 0.9f};
    closeImage.cornerRadius = 70;
    panel.closeButton = &close.AddComponent<eng::Button>();
    Label(scene, close.transform(), "X", {0.5f, 0.5f}, {140, 140}, "X", 70, {0.1f, 0.1f, 0.1f, 1.0f}).bold =
        true;
    // The listener holds a handle, not the pointer, and looks the panel up at each press, so a
    // press after the panel is gone finds null and does nothing.
    eng::Handle<HouseAdPanel> self(&panel);
    panel.closeButton->onClick.AddListener([self] {
        HouseAdPanel* p = self.get();
        if (!p) return;
        // A copy: the handler usually dismisses the panel.
        auto handler = p->onClose;
        if (handler) handler();
    });
    // Sets the look before the first Update: a 5 s interstitial opens with its close button hidden
    // and "Close in 5 s".
    panel.ShowState();
    return panel;
}

// The callbacks are cleared first because the object lives on until the end of the frame, and an
// Update or a press in that time must not reach the owner.
void HouseAdPanel::Dismiss() {
    onFinished = nullptr;
    onClose = nullptr;
    if (!gameObject().IsDestroyPending()) scene().Destroy(gameObject());
}

void HouseAdPanel::Update() {
    // Once left is 0, later updates stop here, so onFinished is not called again. A panel opened
    // with 0 seconds counts as finished from the start, and its onFinished does not run.
    if (finished()) return;
    left -= engine().time().unscaledDeltaTime();
    if (left <= 0) {
        left = 0;
        ShowState();
        // Copied because a handler that calls Dismiss sets onFinished to null, which would destroy
        // the function in the middle of its own call.
        auto handler = onFinished;
        if (handler) handler();
        return;
    }
    ShowState();
}

void HouseAdPanel::ShowState() {
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; a 0 is not shown while time remains.
    const int whole = static_cast<int>(std::ceil(left));
    // The close button stays active as Open made it. An onClose handler can read finished() to
    // tell a full view from one broken off early.
    if (kind == Kind::RewardedVideo) {
        countdown->text = finished() ? "Reward earned!" : "Reward in " + std::to_string(whole) + " s";
        return;
    }
    // Interstitials and app-open ads can be closed only when the count is over.
    closeButton->gameObject().SetActive(finished());
    countdown->text = finished() ? "" : "Close in " + std::to_string(whole) + " s";
}

}  // namespace sb
