#pragma once
// ScriptedPresses: input for a scripted run (a screenshot, a headless check): steps "T:ACTION" done at T
// seconds of the run's unscaled time. ACTION is a key (1, 2, 3, space, enter, escape, l), button:NAME (the
// shown button of that object name is pressed), click:X,Y (a click at X,Y as fractions of the window, top
// left 0,0) or ad (the close button of the ad on screen). A key or a click is held for one frame.
#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace sb::app {

struct PressStep {
    enum class Kind { Key, Button, Click, Ad };
    double at = 0;
    Kind kind = Kind::Key;
    SDL_Keycode key = 0;
    std::string name;    // Button: the object's name
    float x = 0, y = 0;  // Click: fractions of the window
    std::string text;    // as given, for messages
};

class ScriptedPresses {
public:
    // Reads the steps; on a malformed one returns nothing and sets `error` to a line naming it.
    static std::optional<ScriptedPresses> Parse(const std::vector<std::string>& presses, std::string& error);

    bool empty() const { return steps_.empty(); }
    // Around each frame: starts the steps that are due, then lets go of last frame's keys and pointer.
    void BeforeFrame(eng::Engine& engine);
    void AfterFrame(eng::Engine& engine);

private:
    void Do(eng::Engine& engine, const PressStep& step);

    std::vector<PressStep> steps_;  // by time, then as given
    size_t next_ = 0;
    std::vector<SDL_Keycode> releaseKeys_;
    bool releasePointer_ = false;
    float pointerX_ = 0, pointerY_ = 0;
};

}  // namespace sb::app
