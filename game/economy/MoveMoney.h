#pragma once
// MoveMoney: one bill of 100 in a money pile or in the walker's carried stack. It flies to a target and
// either goes home hidden (SetMove) or comes back to where it was (SetMove2).
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveMoney : public eng::Component {
public:
    // Units a flying bill covers per physics step at most.
    static constexpr float kStep = 1.5f;
    static constexpr float kFlyTime = 0.5f;   // SetMove: flight until it goes home hidden
    static constexpr float kFlyTime2 = 1.5f;  // SetMove2: flight until it snaps back

    eng::Handle<eng::GameObject> target;  // where it flies to
    bool CheckMove = false;               // flying
    eng::Handle<eng::GameObject> parent;  // its home parent, remembered when shown

    // Flies to `target` detached from its home; 0.5 s later SetOff takes it home, hidden.
    void SetMove();
    // Back under `parent` at the home spot, hidden, no longer flying.
    void SetOff();
    // Flies to `target` for 1.5 s and snaps back to where it started; stays shown and attached.
    void SetMove2();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    eng::Routine Move2();
};

}  // namespace sb
