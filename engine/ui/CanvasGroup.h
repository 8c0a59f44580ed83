#pragma once
// CanvasGroup: opacity and input switches for a UI subtree. Effective values combine every enabled group
// on the object and its ancestors (alpha multiplies; interactable and blocksRaycasts must all hold).
#include "engine/scene/Component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;             // 0..1, clamped when combined
    bool interactable = true;    // widgets below take input
    bool blocksRaycasts = true;  // graphics below catch the pointer at all
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace eng
