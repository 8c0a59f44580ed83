/*
 * Plays scripted input into a running engine. Parse checks the steps up front and sorts them by
 * time; BeforeFrame then walks the list with `next_`, which only moves forward, and hands the due
 * steps to Do. Keys and clicks go into the engine's input and are noted for AfterFrame to let go,
 * so the engine's step has to run between the two calls. Button and ad steps call Click on the
 * object itself and leave nothing to release.
 */
#include "app/ScriptedPresses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/services/HouseAdPanel.h"

namespace sb::app {

namespace {

std::optional<SDL_Keycode> KeyNamed(const std::string& name) {
    if (name == "1") return SDLK_1;
    if (name == "2") return SDLK_2;
    if (name == "3") return SDLK_3;
    if (name == "space") return SDLK_SPACE;
    if (name == "enter") return SDLK_RETURN;
    if (name == "escape") return SDLK_ESCAPE;
    if (name == "l") return SDLK_l;
    return std::nullopt;
}

// The whole text must be a number, but in whatever form strtod takes, such as 1e-1 or nan. For
// text that isn't empty, `out` is overwritten even when the result is false.
bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

}  // namespace

std::optional<ScriptedPresses> ScriptedPresses::Parse(const std::vector<std::string>& presses,
                                                      std::string& error) {
    ScriptedPresses p;
    for (const std::string& press : presses) {
        // Only the first colon splits: "2.5:button:Btn_NoThanks" gives 2.5 and
        // "button:Btn_NoThanks".
        const size_t colon = press.find(':');
        PressStep s;
        s.text = press;
        const std::string action = colon == std::string::npos ? "" : press.substr(colon + 1);
        // The form !(at >= 0) also refuses nan, for which at < 0 would be false; inf fails the
        // upper limit.
        if (colon == std::string::npos || !ReadNumber(press.substr(0, colon), s.at) || !(s.at >= 0) ||
            s.at > 1e6) {
            error = "--press wants T:ACTION with T in seconds from 0, got \"" + press + "\"";
            return std::nullopt;
        }
        if (auto key = KeyNamed(action)) {
            s.kind = PressStep::Kind::Key;
            s.key = *key;
        } else if (action == "ad") {
            s.kind = PressStep::Kind::Ad;
        } else if (action.rfind("button:", 0) == 0 && action.size() > 7) {
            // A bare "button:" is 7 characters long and doesn't get here; it ends in the
            // not-an-action error.
            s.kind = PressStep::Kind::Button;
            s.name = action.substr(7);
        } else if (action.rfind("click:", 0) == 0) {
            s.kind = PressStep::Kind::Click;
            const std::string at = action.substr(6);
            const size_t comma = at.find(',');
            double x = -1, y = -1;
            if (comma == std::string::npos || !ReadNumber(at.substr(0, comma), x) ||
                !ReadNumber(at.substr(comma + 1), y) || x < 0 || x > 1 || y < 0 || y > 1) {
                error = "--press " + press + ": click wants X,Y as fractions of the window (0 to 1)";
                return std::nullopt;
            }
            s.x = static_cast<float>(x);
            s.y = static_cast<float>(y);
        } else {
            error = "--press " + press + ": \"" + action +
                    "\" is not an action (1, 2, 3, space, enter, escape, l, button:NAME, click:X,Y or ad)";
            return std::nullopt;
        }
        p.steps_.push_back(s);
    }
    // BeforeFrame stops at the first step that isn't due, so the list has to be in time order.
    std::stable_sort(p.steps_.begin(), p.steps_.end(),
                     [](const PressStep& a, const PressStep& b) { return a.at < b.at; });
    return p;
}

// The half frame absorbs rounding: at 1/60 s a frame, a step at 1 s is due from about 0.992 on, so
// a clock that has summed to 0.99999 doesn't delay it. A step is used up even when Do finds no
// target; it isn't tried again.
void ScriptedPresses::BeforeFrame(eng::Engine& engine) {
    // A step is due in the first frame that starts at or after its time (within half a frame).
    const double now = engine.time().unscaledTime() + engine.options().scriptedFrameDelta * 0.5;
    while (next_ < steps_.size() && steps_[next_].at <= now) Do(engine, steps_[next_++]);
}

void ScriptedPresses::AfterFrame(eng::Engine& engine) {
    eng::Input& input = engine.input();
    for (SDL_Keycode k : releaseKeys_) input.InjectKeyUp(k);
    releaseKeys_.clear();
    if (releasePointer_) input.InjectPointerUp(pointerX_, pointerY_);
    releasePointer_ = false;
}

void ScriptedPresses::Do(eng::Engine& engine, const PressStep& step) {
    switch (step.kind) {
        case PressStep::Kind::Key:
            engine.input().InjectKeyDown(step.key);
            releaseKeys_.push_back(step.key);
            return;
        case PressStep::Kind::Click:
            // Fractions become pixels only now, from the current screen size: 0.5,0.9 in 540x960
            // is 270,864.
            pointerX_ = step.x * static_cast<float>(engine.app().screenWidth());
            pointerY_ = step.y * static_cast<float>(engine.app().screenHeight());
            engine.input().InjectPointerDown(pointerX_, pointerY_);
            releasePointer_ = true;
            return;
        case PressStep::Kind::Button:
            // The search goes on past a namesake whose Click returns false and ends at the first
            // that takes it. With none, the run continues after a message.
            for (eng::Scene* scene : engine.scenes().liveScenes())
                for (eng::Button* b : scene->FindObjectsOfType<eng::Button>())
                    if (b->gameObject().name() == step.name && b->Click()) return;
            std::fprintf(stderr, "switchback: --press %s: no shown button %s at %.2f s\n", step.text.c_str(),
                         step.name.c_str(), engine.time().unscaledTime());
            return;
        case PressStep::Kind::Ad:
            // A panel without a close button is passed over, as is one whose button refuses the
            // click.
            for (eng::Scene* scene : engine.scenes().liveScenes())
                for (HouseAdPanel* ad : scene->FindObjectsOfType<HouseAdPanel>())
                    if (ad->closeButton && ad->closeButton->Click()) return;
            std::fprintf(stderr, "switchback: --press %s: no ad that can be closed at %.2f s\n",
                         step.text.c_str(), engine.time().unscaledTime());
            return;
    }
}

}  // namespace sb::app
