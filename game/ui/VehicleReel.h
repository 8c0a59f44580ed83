#pragma once
// VehicleReel: draws a vehicle button's reel from its scroll bar: while the value is above 0 a cover hides
// the button's picture and the reel's pictures roll past, faster as the value moves faster; at 0 the reel is
// at rest and the button's own vehicle picture shows. Only visibility, offset and group opacity are
// touched, so ManagerRandomRotation's colours stay as it set them.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Scrollbar;
}  // namespace eng

namespace sb {

class VehicleReel : public eng::Component {
public:
    static constexpr int kTurns = 3;  // times the reel's pictures go round from value 1 to rest

    eng::Handle<eng::Scrollbar> reel;
    eng::Handle<eng::GameObject> cover;                  // hides the button's picture while rolling
    std::vector<eng::Handle<eng::GameObject>> pictures;  // the rolling pictures, in reel order
    float roll = 60;  // how far a picture travels while it is shown, in its parent's units

    // Shows the reel at value v.
    void Show(float v);

    void Start() override;
};

}  // namespace sb
