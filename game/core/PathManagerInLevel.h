#pragma once
// PathManagerInLevel: one level's waypoint paths: a main path per racer, the alternative stretches
// (ListPath, switched to through SetPathFly zones) and each lane's finish point. The references are set
// by the level content; the component owns none of them.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ListPath.h"

namespace eng {
class Transform;
class WaypointPath;
}  // namespace eng

namespace sb {

class SlopePathManager;

class PathManagerInLevel : public eng::Component {
public:
    std::array<eng::WaypointPath*, 4> paths{};  // main path per racer (0 player, 1..3 bots)
    std::vector<::sb::ListPath> ListPath;       // at most 4: they fill slots 1..4 of a racer's path array
    std::array<eng::Transform*, 4> targetFinish{};
    SlopePathManager* slopePathManager = nullptr;

    // Fills a racer's path array: targetFinish = its finish point, Paths[0] = its main path and
    // Paths[k + 1] = ListPath[k].pathsFly[IdPlayer]. Slots beyond the level's stretches are left as they
    // were. An IdPlayer outside 0..3 is a content error: logged, nothing changes.
    void UpdatePath(eng::Transform*& targetFinish, std::array<eng::WaypointPath*, 5>& Paths, int IdPlayer);
};

}  // namespace sb
