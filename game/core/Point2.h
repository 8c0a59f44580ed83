#pragma once
// Point2: marks an object (the track builder puts it on waypoint markers); no behaviour.
#include "engine/scene/Component.h"

namespace sb {

class Point2 : public eng::Component {};

}  // namespace sb
