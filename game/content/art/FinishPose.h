#pragma once
// FinishPose: the level content's call of a racer's result pose. Once the racer has crossed the finish, the
// pose waits until the racer stands still on foot, so that it is not lost under the run to a halt or the
// turn back into the runner, and then asks MoveToTarget for the win or lose pose of the racer's place.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveToTarget;

class FinishPose : public eng::Component {
public:
    static constexpr float kCheckEvery = 0.25f;   // s between two looks at the racer
    static constexpr float kStill = 0.05f;        // m moved in one look that still counts as standing
    static constexpr float kGiveUpAfter = 12.0f;  // s after the finish: pose wherever the racer is

    eng::Handle<MoveToTarget> result;

    void OnTriggerEnter(eng::GameObject& other) override;

    bool posed() const { return posed_; }

private:
    eng::Routine PoseWhenStill();
    bool OnFoot() const;

    bool started_ = false;
    bool posed_ = false;
};

}  // namespace sb
