#pragma once
// VehiclePoses: the procedural pose of each animation state of the vehicle models, by the "status"
// value that selects it: 0 run (a quick bob and sway), 1 transform (a squash with a hop), 2 climb, 3 wait at
// the start line (a slow breath), 9 lose (a sad sway), 10 win (a hopping spin). Frequencies fit whole cycles
// into the clips' lengths, so looping clips do not jump.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPose.h"

namespace sb {

class VehiclePoses {
public:
    // The pose of a status for a clip of `duration` seconds; no motion for unknown values.
    static eng::ClipPose For(int status, float duration);
    // The clip with its pose set from `status`.
    static eng::AnimationClip With(eng::AnimationClip clip, int status);
};

}  // namespace sb
