#pragma once
// ThuyenPhong: the kayak (VehicleId 8). Like the canoe, but a section zone also cancels the player's speed
// tweens, and a rock on the lake stops its glide and marks the racer as stopped by a rock.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveCano;
class MoveController;
class SetSpeed;

class ThuyenPhong : public eng::Component {
public:
    using Handler = std::function<void(eng::GameObject&)>;
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 7.0f};

    eng::Handle<MoveController> Player;
    eng::Handle<::sb::SetSpeed> SetSpeed;
    eng::Handle<::sb::MoveCano> MoveCano;
    int idPath = 0;
    std::map<std::string, Handler> Action;  // by zone tag; filled the first time the component runs

    void SetWaypoint(eng::GameObject& other);
    void SetBallon(eng::GameObject& other);
    void SetRock(eng::GameObject& other);
    // The kayak's part of a transformation into it.
    void ProccessKaya();

    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;

private:
    void Fill();
};

}  // namespace sb
