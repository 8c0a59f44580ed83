#pragma once
// UiSystem: turns pointer input into clicks on the topmost interactable widget. Owned by Engine.
namespace eng {
class Input;
class SceneManager;
class UiSystem {
public:
    void ProcessInput(Input& input, SceneManager& scenes);
};
}  // namespace eng
