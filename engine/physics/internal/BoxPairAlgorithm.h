#pragma once
// BoxPairAlgorithm: Bullet's box-box contact algorithm, minus the contacts no one uses. Internal to the
// physics module; the PhysicsWorld owns the creation function, Bullet's dispatcher owns the algorithms.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

namespace eng {

// Two solid objects that are each static or kinematic get no response from the solver and no collision
// event, and a body changing its kinematic flag is rebuilt with fresh pairs, so their contacts are never
// read: skip computing them (rock fragments resting on the ground all race long, kinematic racers on it).
// The algorithm and its manifold live exactly as Bullet's would, so every other pair keeps its order.
class BoxPairAlgorithm : public btBoxBoxCollisionAlgorithm {
public:
    using btBoxBoxCollisionAlgorithm::btBoxBoxCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
};

}  // namespace eng
