/*
 * Checks how ProccessAxis sets the axis locks of a racer when its vehicle changes. There are two
 * separate sets of locks, the constraints of the rigid body and the three rotation flags of the
 * path follower, and a call may change one, both or neither. Each test therefore puts known values
 * in both, makes the call and compares both where a follower exists. SetRotation and
 * LockFullRotation also turn the tilted racer level over time, so those tests look once before and
 * once after running the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path/PathFollower.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Scene.h"
#include "game/player/ProccessAxis.h"
#include "support/TestEngine.h"

using C = eng::RigidbodyConstraints;
using sb::ProccessAxis;

namespace {

// A racer with a body, a follower and the axis locks, tilted so that levelling shows.
struct AxisScene {
    // Builds the racer inside the scene callback and keeps plain pointers to its components, which
    // the scene owns. With withFollower false, follower stays null here and in the axis component,
    // so the two follower lock helpers must not be called.
    explicit AxisScene(bool withFollower = true) {
        test.LoadScene("axis", [&](eng::Scene& s) {
            auto& racer = s.CreateObject("Racer");
            // Each angle is non-zero, so levelling that missed an axis would leave a visible tilt.
            racer.transform().setEulerAngles({20.0f, 30.0f, 10.0f});
            body = &racer.AddComponent<eng::RigidBody>();
            // Kinematic, so gravity and contacts do not turn the racer and a change of tilt comes
            // from the code under test.
            body->setIsKinematic(true);
            axis = &racer.AddComponent<ProccessAxis>();
            axis->body = body;
            if (withFollower) {
                follower = &racer.AddComponent<eng::PathFollower>();
                axis->follower = follower;
            }
        });
    }
    struct Lock {
        bool x, y, z;
        // Lets EXPECT_EQ compare the three flags as one value.
        bool operator==(const Lock&) const = default;
    };
    Lock FollowerLock() const {
        return {follower->lockRotationX, follower->lockRotationY, follower->lockRotationZ};
    }
    void SetFollowerLock(Lock l) {
        follower->lockRotationX = l.x;
        follower->lockRotationY = l.y;
        follower->lockRotationZ = l.z;
    }
    // A level racer may read back as angles near 0 or near 360, so both count as level.
    bool Level() const {
        const glm::vec3 e = axis->transform().eulerAngles();
        return glm::length(e) < 1e-3f || glm::length(glm::abs(e) - glm::vec3(360.0f)) < 1e-3f;
    }

    testing_support::TestEngine test{"axis"};
    eng::RigidBody* body = nullptr;
    eng::PathFollower* follower = nullptr;
    ProccessAxis* axis = nullptr;
};

// Gives readable failure output: a lock on y and z prints as (011). It sits in the namespace of
// Lock so that the test library finds it.
std::ostream& operator<<(std::ostream& o, const AxisScene::Lock& l) {
    return o << "(" << l.x << l.y << l.z << ")";
}

}  // namespace

TEST(PlayerAxisTest, EachVehicleGetsItsLocksAndIsLevelled) {
    struct Case {
        int player;
        C body;
        AxisScene::Lock follower;
    };
    // Leaves rotation about x free, along with movement in y and z.
    const C rotYZPosX = C::FreezeRotationY | C::FreezeRotationZ | C::FreezePositionX;
    // Vehicles 2 and 3 have body locks of their own and the other seven share one set. Vehicles 3,
    // 4 and 8 lock the follower on x as well.
    const std::vector<Case> cases = {
        {1, rotYZPosX, {false, true, true}},
        {2, C::FreezeRotation | C::FreezePositionX | C::FreezePositionY, {false, false, false}},
        {3, C::FreezeAll, {true, true, true}},
        {4, rotYZPosX, {true, true, true}},
        {5, rotYZPosX, {false, true, true}},
        {6, rotYZPosX, {false, true, true}},
        {7, rotYZPosX, {false, true, true}},
        {8, rotYZPosX, {true, true, true}},
        {9, rotYZPosX, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.player));
        // A fresh scene for each case, since a racer levelled by the case before could not show
        // the tween.
        AxisScene s;
        // The flags start open, so the all-false row for vehicle 2 means untouched.
        s.SetFollowerLock({false, false, false});
        s.axis->SetRotation(c.player, 0, false);
        EXPECT_EQ(s.body->constraints(), c.body);
        EXPECT_EQ(s.FollowerLock(), c.follower) << "the helicopter leaves the follower's lock as it was";
        // No time has passed since the call, so the tilt must still be there; 0.15 s later it must
        // be gone.
        EXPECT_FALSE(s.Level()) << "levelling is a tween";
        s.test.Run(0.15f);
        EXPECT_TRUE(s.Level());
    }
}

TEST(PlayerAxisTest, TheRunnerIsFullyFrozenOnlyFromTheGround) {
    struct Case {
        int old;
        bool inAir;
        C body;
    };
    // Vehicle 0 is the runner, and its lock depends on what it changes from. Coming from 1 or 5 on
    // the ground freezes the body fully; coming from 1 in the air, or from 2 or 3, leaves it free
    // to move in y and z.
    const std::vector<Case> cases = {
        {1, false, C::FreezeAll},
        {5, false, C::FreezeAll},
        {1, true, C::FreezeRotation | C::FreezePositionX},
        {2, false, C::FreezeRotation | C::FreezePositionX},
        {3, false, C::FreezeRotation | C::FreezePositionX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.old) + (c.inAir ? " in the air" : " on the ground"));
        AxisScene s;
        // None differs from both possible results, so the next check can tell a lock that is still
        // waiting from one already applied.
        s.body->setConstraints(C::None);
        s.SetFollowerLock({false, false, false});
        s.axis->SetRotation(0, c.old, c.inAir);
        EXPECT_EQ(s.body->constraints(), C::None) << "the runner's locks wait for the next frame";
        s.test.Frame();
        EXPECT_EQ(s.body->constraints(), c.body);
        EXPECT_EQ(s.FollowerLock(), (AxisScene::Lock{true, true, true}));
        s.test.Run(0.15f);
        EXPECT_TRUE(s.Level());
    }
}

TEST(PlayerAxisTest, UnknownVehicleChangesNothing) {
    AxisScene s;
    // A single position lock and a single follower flag match no row of the vehicle table, so
    // falling through to some vehicle's locks would show.
    s.body->setConstraints(C::FreezePositionZ);
    s.SetFollowerLock({true, false, false});
    s.axis->SetRotation(12, 0, false);
    // Longer than the 0.15 s in which the known vehicles level, so a tween started by mistake
    // would have finished.
    s.test.Run(0.2f);
    EXPECT_EQ(s.body->constraints(), C::FreezePositionZ);
    EXPECT_EQ(s.FollowerLock(), (AxisScene::Lock{true, false, false}));
    EXPECT_FALSE(s.Level());
}

TEST(PlayerAxisTest, SingleBodyLocks) {
    AxisScene s;
    ProccessAxis& a = *s.axis;
    struct Case {
        const char* name;
        std::function<void()> call;
        C body;
    };
    // The order of the letters does not matter: "y", "x" gives the same as x and y. A single
    // letter other than x or y is taken as z, as "q" shows. With no argument both functions freeze
    // the body's position and leave its rotation free.
    const std::vector<Case> cases = {
        {"UnLock", [&] { a.UnLock(); }, C::None},
        {"LockRotation(x)", [&] { a.LockRotation("x"); }, C::FreezeRotationX | C::FreezePositionX},
        {"LockRotation(y)", [&] { a.LockRotation("y"); }, C::FreezeRotationY | C::FreezePositionX},
        {"LockRotation(q)", [&] { a.LockRotation("q"); }, C::FreezeRotationZ | C::FreezePositionX},
        {"LockRotation(x, y)", [&] { a.LockRotation("y", "x"); },
         C::FreezeRotationX | C::FreezeRotationY | C::FreezePositionX},
        {"LockRotation(y, z)", [&] { a.LockRotation("z", "y"); },
         C::FreezeRotationY | C::FreezeRotationZ | C::FreezePositionX},
        {"LockRotation(x, z)", [&] { a.LockRotation("x", "z"); },
         C::FreezeRotationX | C::FreezeRotationZ | C::FreezePositionX},
        {"LockRotation(x, y, z)", [&] { a.LockRotation("x", "y", "z"); }, C::FreezeAll},
        {"LockRotXYZPosX", [&] { a.LockRotXYZPosX(); }, C::FreezeRotation | C::FreezePositionX},
        {"LockRotXYZPosXZ", [&] { a.LockRotXYZPosXZ(); },
         C::FreezeRotation | C::FreezePositionX | C::FreezePositionZ},
        {"LockRotXYZPosXY", [&] { a.LockRotXYZPosXY(); },
         C::FreezeRotation | C::FreezePositionX | C::FreezePositionY},
        {"LockRotation()", [&] { a.LockRotation(); }, C::FreezePosition},
        {"LockRotationSM()", [&] { a.LockRotationSM(); }, C::FreezePosition},
    };
    for (const Case& c : cases) {
        // Starting from the full lock shows that a call replaces the constraints instead of adding
        // to them. Where the full lock is itself the expected result, the start is None, so a call
        // that did nothing would fail.
        s.body->setConstraints(C::FreezeAll);
        if (c.body == C::FreezeAll) s.body->setConstraints(C::None);
        // A mixed pattern, so that setting or clearing the flags as a whole would be noticed.
        s.SetFollowerLock({false, true, false});
        c.call();
        EXPECT_EQ(s.body->constraints(), c.body) << c.name;
        EXPECT_EQ(s.FollowerLock(), (AxisScene::Lock{false, true, false}))
            << c.name << " leaves the follower";
    }
}

TEST(PlayerAxisTest, SingleFollowerLocks) {
    AxisScene s;
    ProccessAxis& a = *s.axis;
    struct Case {
        const char* name;
        std::function<void()> call;
        AxisScene::Lock lock;
    };
    // One or two letters pick the flags in either order. Three arguments lock all three axes
    // whatever the letters are, as "a", "b", "c" shows.
    const std::vector<Case> cases = {
        {"SM(x)", [&] { a.LockRotationSM("x"); }, {true, false, false}},
        {"SM(y)", [&] { a.LockRotationSM("y"); }, {false, true, false}},
        {"SM(z)", [&] { a.LockRotationSM("z"); }, {false, false, true}},
        {"SM(z, y)", [&] { a.LockRotationSM("z", "y"); }, {false, true, true}},
        {"SM(x, z)", [&] { a.LockRotationSM("x", "z"); }, {true, false, true}},
        {"SM(x, y, z)", [&] { a.LockRotationSM("a", "b", "c"); }, {true, true, true}},
    };
    for (const Case& c : cases) {
        // The opposite of the test above: here the body holds a value that must survive while the
        // follower's flags change.
        s.body->setConstraints(C::FreezePositionY);
        s.SetFollowerLock({false, false, false});
        c.call();
        EXPECT_EQ(s.FollowerLock(), c.lock) << c.name;
        EXPECT_EQ(s.body->constraints(), C::FreezePositionY) << c.name << " leaves the body";
    }
}

TEST(PlayerAxisTest, FollowerLockWithoutAFollowerDoesNothing) {
    // The axis component has a null follower here, so the call must return without using it and
    // must not fall back to the body.
    AxisScene s(false);
    s.body->setConstraints(C::FreezePositionY);
    s.axis->LockRotationSM("x");
    EXPECT_EQ(s.body->constraints(), C::FreezePositionY);
}

TEST(PlayerAxisTest, FullRotationLockLevelsOverOneSecond) {
    AxisScene s;
    s.SetFollowerLock({false, false, false});
    s.axis->LockFullRotation();
    // Both sets of locks are in place straight after the call, unlike the runner's, which wait a
    // frame. The body can still move in y.
    EXPECT_EQ(s.body->constraints(), C::FreezeRotation | C::FreezePositionX | C::FreezePositionZ);
    EXPECT_EQ(s.FollowerLock(), (AxisScene::Lock{true, true, true}));
    s.test.Run(0.5f);
    EXPECT_FALSE(s.Level());
    // 0.5 s and 0.55 s make 1.05 s, just over the one-second tween. The halfway check tells it
    // from the quick levelling that SetRotation starts.
    s.test.Run(0.55f);
    EXPECT_TRUE(s.Level());
}
