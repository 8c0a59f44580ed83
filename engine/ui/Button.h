#pragma once
// Button: calls its click listeners when pressed and released over it (or when Click is called) while
// interactable and shown.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Fires onClick only when the button is interactable and active; returns whether it fired.
    bool Click();

    void OnPointerClick() override { Click(); }
};

}  // namespace eng
