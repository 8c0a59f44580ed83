#pragma once
// Human: the on-foot vehicle (VehicleId 0), the one every race starts with. Runs, climbs cliffs (status 2),
// hops at ramps and hurdles, is knocked back by balloons and stops at rocks; lands on "line" ground.
#include <glm/glm.hpp>
#include <string>

#include "engine/routine/Routine.h"
#include "game/vehicles/VehicleComponent.h"

namespace eng {
class Animator;
}

namespace sb {

class Human : public VehicleComponent {
public:
    static constexpr float kJumpPower = 2.0f;
    static constexpr float kJumpTime = 0.6f;
    static constexpr float kMusicOffDelay = 0.8f;
    inline static const glm::vec3 kRampJump{0.0f, 3.0f, 7.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, 0.0f, 5.0f};
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 4.0f};
    inline static const glm::vec3 kBalloonForce{0.0f, 0.0f, -700.0f};
    static constexpr float kBalloonTime = 0.7f;

    eng::Handle<eng::Animator> animator;  // "status": 0 run, 2 climb

    void SetWayPoint(eng::GameObject& other);
    void SetLine(eng::GameObject& other);
    void SetRespawn(eng::GameObject& other);
    void SetBalloon(eng::GameObject& other);
    // A cliff top's "lineHuman" zone (cliffTop) or a train: back on the path as the runner.
    void SetLineHuman(eng::GameObject& other, bool cliffTop);
    void SetRock(eng::GameObject& other);
    // A jump of the runner to the world point a.
    void FlyHuman(const glm::vec3& a);
    // The balloon knock-back: pushed back along the track, back on the path 0.7 s later.
    void ColliderBalloon();

    // The on-foot part of a transformation into the runner; started on the controller, which passes the
    // topography in `path` (the other arguments play no part).
    eng::Routine ProccessHuman(int vehicle, int path, std::string veh, float time);

    void OnCollisionEnter(eng::GameObject& other) override;

protected:
    void FillActions() override;

private:
    void SetStatus(int status);
    int Status() const;
};

}  // namespace sb
