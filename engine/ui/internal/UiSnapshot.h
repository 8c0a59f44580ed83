#pragma once
// UiSnapshot: what the screen shows, as JSON, for tools that drive the game from outside (the browser
// test taps buttons by their label): every shown screen-space graphic, back to front, with its rect in
// window pixels (origin top-left), its text when it is a Text, and the interactable widget a tap on it
// reaches.
#include <nlohmann/json.hpp>

namespace eng {

class Engine;

class UiSnapshot {
public:
    // {"screen": [w, h], "items": [{"object", "x", "y", "w", "h", "alpha", "text"?, "widget"?}]}
    static nlohmann::json Describe(Engine& engine);
};

}  // namespace eng
