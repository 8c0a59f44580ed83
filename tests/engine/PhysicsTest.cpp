#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

using Log = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every physics event it hears.
struct Journal : eng::Component {
    explicit Journal(Log& l) : log(l) {}
    void OnTriggerEnter(eng::GameObject& o) override {
        log.push_back(gameObject().name() + " enter " + o.name());
    }
    void OnTriggerExit(eng::GameObject& o) override {
        log.push_back(gameObject().name() + " exit " + o.name());
    }
    void OnCollisionEnter(eng::GameObject& o) override {
        log.push_back(gameObject().name() + " hit " + o.name());
    }
    Log& log;
};

// Hides an object when its own object enters any trigger.
struct HideOnEnter : eng::Component {
    eng::GameObject* target = nullptr;
    void OnTriggerEnter(eng::GameObject&) override { target->SetActive(false); }
};

struct World {
    TestEngine t{"physics"};
    eng::Scene& scene = t.LoadScene("Physics", [](eng::Scene&) {});
    eng::PhysicsWorld& physics = t.engine->physics();
    Log log;

    explicit World(glm::vec3 gravity = glm::vec3(0.0f)) { physics.setGravity(gravity); }

    eng::GameObject& Static(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger,
                            bool journal = true) {
        auto& go = scene.CreateObject(name);
        go.transform().setPosition(pos);
        go.AddComponent<eng::BoxCollider>(size, glm::vec3(0.0f), trigger);
        if (journal) go.AddComponent<Journal>(log);
        return go;
    }
    eng::GameObject& Body(const std::string& name, glm::vec3 pos, glm::vec3 size, bool kinematic) {
        auto& go = scene.CreateObject(name);
        go.transform().setPosition(pos);
        go.AddComponent<eng::BoxCollider>(size);
        auto& rb = go.AddComponent<eng::RigidBody>();
        rb.setIsKinematic(kinematic);
        go.AddComponent<Journal>(log);
        return go;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) t.Frame(eng::Time::kFixedDeltaTime);
    }
};

}  // namespace

// A body crossing a trigger zone produces one enter and one exit on both sides, whether code moves it
// kinematically or gravity drops it through the zone.
TEST(PhysicsTest, TriggerEnterAndExitOncePerCrossing) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (Case c : {Case{"kinematic moved by code", true}, Case{"dynamic falling", false}}) {
        SCOPED_TRACE(c.name);
        World w(glm::vec3(0, -9.81f, 0));
        w.Static("Zone", {0, 0, 0}, {4, 1, 4}, true);
        auto& body = w.Body("Racer", {0, c.kinematic ? 0.0f : 6.0f, c.kinematic ? -6.0f : 0.0f}, {1, 1, 1},
                            c.kinematic);
        for (int i = 0; i < 150; ++i) {
            if (c.kinematic) body.transform().Translate({0, 0, 0.1f});
            w.Steps(1);
        }
        // The zone's collider is older than the racer's body, so its side hears each event first.
        Log want = {"Zone enter Racer", "Racer enter Zone", "Zone exit Racer", "Racer exit Zone"};
        if (!c.kinematic) {
            // Written back to the transform by the world; the kinematic one stays where code put it.
            EXPECT_LT(body.transform().position().y, -5.0f);
        } else {
            EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-6f);
        }
        EXPECT_EQ(w.log, want);
    }
}

// Exits of a step come before its enters; within each, pairs go in InstanceId order, not in the order
// the zones were met.
TEST(PhysicsTest, EventsComeExitsFirstThenInInstanceIdOrder) {
    World w;
    w.Static("B", {0, 0, 1.2f}, {2, 2, 2}, true);  // created first: the lower id
    w.Static("A", {0, 0, -1.2f}, {2, 2, 2}, true);
    auto& body = w.Body("Racer", {0, 0, -5}, {1, 1, 1}, true);
    w.Steps(1);
    body.transform().setPosition({0, 0, 0});  // touches both at once
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"B enter Racer", "Racer enter B", "A enter Racer", "Racer enter A"}));
    body.transform().setPosition({0, 0, -1.2f});  // only in A
    w.Steps(1);
    w.log.clear();
    body.transform().setPosition({0, 0, 1.2f});  // leaves A and enters B in one step
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"A exit Racer", "Racer exit A", "B enter Racer", "Racer enter B"}));
}

// On the body's side every active component of the body and its active descendants hears the event;
// a hidden child model or a disabled component hears nothing.
TEST(PhysicsTest, EventsReachOnlyActiveDescendants) {
    World w;
    w.Static("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    auto& body = w.Body("Racer", {0, 0, -5}, {1, 1, 1}, true);
    auto& shown = w.scene.CreateObject("Shown", &body.transform());
    shown.AddComponent<Journal>(w.log);
    auto& deep = w.scene.CreateObject("Deep", &shown.transform());
    deep.AddComponent<Journal>(w.log);
    auto& hidden = w.scene.CreateObject("Hidden", &body.transform());
    hidden.AddComponent<Journal>(w.log);
    hidden.SetActive(false);
    auto& muted = w.scene.CreateObject("Muted", &body.transform());
    muted.AddComponent<Journal>(w.log).setEnabled(false);
    w.Steps(1);
    body.transform().setPosition({0, 0, 0});
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"Racer enter Zone", "Shown enter Zone", "Deep enter Zone"}));
}

// A handler that hides an object stops that object hearing the rest of the step's events, and an
// object hidden while inside a zone leaves without an exit and re-enters on being shown.
TEST(PhysicsTest, HidingDuringAndBetweenEvents) {
    World w;
    w.Static("A", {0, 0, 0}, {2, 2, 2}, true, false);
    auto& zoneB = w.Static("B", {0, 0, 0}, {2, 2, 2}, true);
    auto& body = w.Body("Racer", {0, 0, -5}, {1, 1, 1}, true);
    auto& model = w.scene.CreateObject("Model", &body.transform());
    model.AddComponent<Journal>(w.log);
    // Added after the body's Journal, before the model's: hides the model at the first enter.
    body.AddComponent<HideOnEnter>().target = &model;
    w.Steps(1);
    body.transform().setPosition({0, 0, 0});
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"Racer enter A", "B enter Racer", "Racer enter B"}));

    w.log.clear();
    zoneB.SetActive(false);
    w.Steps(3);
    EXPECT_TRUE(w.log.empty());
    zoneB.SetActive(true);
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"B enter Racer", "Racer enter B"}));
}

// Frozen axes hold against forces, impulses and contacts; the free ones move.
TEST(PhysicsTest, FrozenAxesHoldUnderForce) {
    World w;
    auto& body = w.Body("Racer", {1, 2, 3}, {1, 1, 1}, false);
    auto& rb = *body.GetComponent<eng::RigidBody>();
    rb.setConstraints(eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 10; ++i) {
        rb.AddForce({500, 0, 50});
        w.Steps(1);
    }
    rb.AddForce({5, 0, 0}, eng::ForceMode::Impulse);
    rb.AddForce({5, 0, 0}, eng::ForceMode::VelocityChange);
    rb.setAngularVelocity({3, 3, 3});
    w.Steps(5);
    glm::vec3 p = body.transform().position();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_GT(p.z, 3.5f);
    EXPECT_EQ(rb.velocity().x, 0.0f);
    EXPECT_NEAR(rb.velocity().z, 50.0f * 10 * 0.02f, 1e-3f);  // F / m * dt per step
    EXPECT_EQ(body.transform().rotation(), glm::quat(1, 0, 0, 0));

    // A box dropped over a ledge tips over unless its rotation is frozen.
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "rotation frozen" : "rotation free");
        World g(glm::vec3(0, -20, 0));
        g.Static("Ground", {0, -0.5f, 0}, {4, 1, 4}, false, false);
        auto& box = g.Body("Box", {2.3f, 0.6f, 0}, {1, 1, 1}, false);
        if (frozen)
            box.GetComponent<eng::RigidBody>()->setConstraints(eng::RigidbodyConstraints::FreezeRotation);
        g.Steps(60);
        float turned = glm::angle(box.transform().rotation());
        if (frozen)
            EXPECT_EQ(turned, 0.0f);
        else
            EXPECT_GT(turned, 0.3f);
    }
}

// A kinematic body ignores forces and gravity and follows its transform; made dynamic it falls from rest.
TEST(PhysicsTest, KinematicBodyIgnoresForcesAndGravity) {
    World w(glm::vec3(0, -50, 0));
    auto& body = w.Body("Racer", {0, 5, 0}, {1, 1, 1}, true);
    auto& rb = *body.GetComponent<eng::RigidBody>();
    for (auto mode : {eng::ForceMode::Force, eng::ForceMode::Impulse, eng::ForceMode::VelocityChange})
        rb.AddForce({0, 100, 100}, mode);
    rb.setVelocity({10, 10, 10});
    w.Steps(20);
    EXPECT_EQ(body.transform().position(), glm::vec3(0, 5, 0));
    body.transform().setPosition({0, 5, 10});
    w.Steps(5);
    EXPECT_EQ(body.transform().position(), glm::vec3(0, 5, 10));

    rb.setIsKinematic(false);
    w.Steps(10);
    glm::vec3 p = body.transform().position();
    EXPECT_LT(p.y, 4.0f);
    EXPECT_NEAR(p.z, 10.0f, 1e-5f);  // no velocity carried over from the code moves
}

// Under race gravity a dynamic body comes to rest on a static ground box and reports one collision
// enter on both sides, not one per step of contact; a kinematic body on the ground reports none. A
// body shaped by a scaled, offset child box rests on that box, and the ground is told the body's object.
TEST(PhysicsTest, DynamicBodyRestsOnGroundWithOneCollisionEnter) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    auto& body = w.Body("Racer", {0, 3, 0}, {1, 1, 1}, false);
    w.Body("Parked", {5, 0.5f, 0}, {1, 1, 1}, true);
    auto& scaled = w.scene.CreateObject("Scaled");
    scaled.transform().setPosition({-5, 6, 0});
    scaled.transform().setLocalScale(glm::vec3(2.0f));
    scaled.AddComponent<eng::RigidBody>().setConstraints(eng::RigidbodyConstraints::FreezeRotation);
    auto& wheel = w.scene.CreateObject("Wheel", &scaled.transform());
    wheel.transform().setLocalPosition({0, -1, 0});
    wheel.AddComponent<eng::BoxCollider>(glm::vec3(0.5f));
    wheel.AddComponent<Journal>(w.log);
    w.Steps(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.GetComponent<eng::RigidBody>()->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(scaled.transform().position().y, 2.5f, 0.05f);  // 2 above the box's centre, 0.5 half height
    EXPECT_EQ(w.log, (Log{"Ground hit Racer", "Racer hit Ground", "Ground hit Scaled", "Wheel hit Ground"}));
}

// A trigger box carried by a kinematic body (a zone travelling with a racer) hears a dynamic body pass
// through it without stopping it; a zone on a layer the matrix ignores hears nothing.
TEST(PhysicsTest, TriggerOnAKinematicBodyAndTheLayerMatrix) {
    World w;
    auto& emoji = w.scene.CreateObject("Emoji");
    emoji.AddComponent<eng::BoxCollider>(glm::vec3(4, 2, 4), glm::vec3(0.0f), true);
    emoji.AddComponent<eng::RigidBody>().setIsKinematic(true);
    emoji.AddComponent<Journal>(w.log);
    w.Static("Ignored", {0, 0, 10}, {4, 2, 4}, true).setLayer(8);
    auto& bot = w.Body("Bot1", {0, 0, -6}, {1, 1, 1}, false);
    bot.setLayer(9);
    w.physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(w.physics.GetIgnoreLayerCollision(9, 8));
    bot.GetComponent<eng::RigidBody>()->setVelocity({0, 0, 10});
    w.Steps(150);
    EXPECT_NEAR(bot.transform().position().z, 24.0f, 1e-3f);
    EXPECT_EQ(w.log, (Log{"Emoji enter Bot1", "Bot1 enter Emoji", "Emoji exit Bot1", "Bot1 exit Emoji"}));
}

// Kinematic bodies resting on the ground or on each other report nothing; a trigger box on a kinematic
// body still hears a kinematic body that code moves into it; a kinematic body released on the ground
// hits it once and stays on it.
TEST(PhysicsTest, KinematicPairsTriggersAndRelease) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    auto& rock = w.Body("Rock", {0, 0.5f, 0}, {1, 1, 1}, true);
    w.Body("Piece", {0, 0.5f, 1}, {1, 1, 1}, true);  // touching the rock and the ground
    auto& emoji = w.scene.CreateObject("Emoji");
    emoji.transform().setPosition({10, 3, 0});
    emoji.AddComponent<eng::BoxCollider>(glm::vec3(4, 2, 4), glm::vec3(0.0f), true);
    emoji.AddComponent<eng::RigidBody>().setIsKinematic(true);
    emoji.AddComponent<Journal>(w.log);
    auto& bot = w.Body("Bot", {10, 3, -10}, {1, 1, 1}, true);
    w.Steps(10);
    EXPECT_TRUE(w.log.empty());
    bot.transform().setPosition({10, 3, 0});
    w.Steps(2);
    EXPECT_EQ(w.log, (Log{"Emoji enter Bot", "Bot enter Emoji"}));
    w.log.clear();
    rock.transform().setPosition({0, 1.5f, -2});  // lifted clear of the others, then let go
    rock.GetComponent<eng::RigidBody>()->setIsKinematic(false);
    w.Steps(60);
    EXPECT_EQ(w.log, (Log{"Ground hit Rock", "Rock hit Ground"}));
    EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.05f);
}

// A body that may sleep comes to rest like any other, and wakes for a push, a move by code and a body
// landing on it.
TEST(PhysicsTest, SleepingBodyWakesForPushesMovesAndHits) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, false);
    auto& debris = w.Body("Debris", {0, 0.5f, 0}, {1, 1, 1}, false);
    auto& rb = *debris.GetComponent<eng::RigidBody>();
    rb.setCanSleep(true);
    w.Steps(200);  // well past the rest it needs before it sleeps
    EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.05f);
    debris.transform().setPosition({0, 5, 0});
    w.Steps(60);
    EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.05f);  // fell back down
    w.Steps(200);
    rb.AddForce({0, 0, 10}, eng::ForceMode::VelocityChange);
    w.Steps(10);
    EXPECT_GT(debris.transform().position().z, 0.5f);
    w.Steps(200);
    const float z = debris.transform().position().z;
    auto& rock = w.Body("Rock", {0, 0.5f, z - 3}, {1, 1, 1}, false);
    rock.GetComponent<eng::RigidBody>()->setVelocity({0, 0, 20});
    w.Steps(60);
    EXPECT_GT(debris.transform().position().z, z + 0.1f);  // pushed on, not a wall
}

// A sleeping body resting on a platform falls when the platform leaves from under it: hidden, or moved away
// by code.
TEST(PhysicsTest, SleepingBodyFallsWhenItsPlatformGoes) {
    for (bool hide : {true, false}) {
        World w(glm::vec3(0, -50, 0));
        w.Static("Floor", {0, -10.5f, 0}, {40, 1, 40}, false, false);
        auto& platform = w.Static("Platform", {0, -0.5f, 0}, {4, 1, 4}, false, false);
        auto& debris = w.Body("Debris", {0, 0.5f, 0}, {1, 1, 1}, false);
        debris.GetComponent<eng::RigidBody>()->setCanSleep(true);
        w.Steps(200);  // asleep on the platform
        EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.05f);
        if (hide)
            platform.SetActive(false);
        else
            platform.transform().setPosition({10, -0.5f, 0});
        w.Steps(60);
        EXPECT_NEAR(debris.transform().position().y, -9.5f, 0.05f) << (hide ? "hidden" : "moved");
    }
}

// A body whose layer ignores every zone's layer hears none of them, until a zone on a layer it meets
// appears or an ignored zone moves onto such a layer.
TEST(PhysicsTest, ZonesOnIgnoredLayersOnlyAndALaterZone) {
    World w;
    w.physics.IgnoreLayerCollision(3, 9);
    auto& ignored = w.Static("Ignored", {0, 0, 0}, {4, 2, 4}, true, false);
    ignored.setLayer(9);
    auto& debris = w.Body("Debris", {0, 0, -6}, {1, 1, 1}, false);
    debris.setLayer(3);
    debris.GetComponent<eng::RigidBody>()->setVelocity({0, 0, 10});
    w.Steps(150);
    EXPECT_EQ(w.log, Log{});
    auto& later = w.scene.CreateObject("Later");
    later.setLayer(4);
    later.transform().setPosition(debris.transform().position() + glm::vec3(0, 0, 5));
    later.AddComponent<eng::BoxCollider>(glm::vec3(4, 2, 4), glm::vec3(0.0f), true);
    w.Steps(60);
    EXPECT_EQ(w.log, (Log{"Debris enter Later", "Debris exit Later"}));
    // Once that zone is gone, the ignored zone moves ahead on a layer the body meets.
    w.scene.DestroyImmediate(later);
    w.Steps(1);
    w.log.clear();
    ignored.setLayer(5);
    ignored.transform().setPosition(debris.transform().position() + glm::vec3(0, 0, 5));
    w.Steps(60);
    EXPECT_EQ(w.log, (Log{"Debris enter Ignored", "Debris exit Ignored"}));
}

// A static box moved under a body becomes part of it: the body rests on it.
TEST(PhysicsTest, StaticBoxReparentedUnderABodyCarriesIt) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, false);
    auto& cart = w.Body("Cart", {0, 3, 0}, {1, 1, 1}, false);
    cart.GetComponent<eng::RigidBody>()->setConstraints(eng::RigidbodyConstraints::FreezeRotation);
    cart.GetComponent<eng::RigidBody>()->setUseGravity(false);
    auto& crate = w.Static("Crate", {5, 1.5f, 0}, {1, 1, 1}, false, false);
    w.Steps(5);
    crate.transform().setParent(&cart.transform(), true);
    cart.GetComponent<eng::RigidBody>()->setUseGravity(true);
    w.Steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(cart.transform().position().y, 2.0f, 0.05f);
}

// Static colliders move with their own transform and with any ancestor's, however many share an
// object, and however often they were moved before (the world hears of each move, it does not poll).
TEST(PhysicsTest, StaticCollidersFollowTheirOwnAndTheirParentsMoves) {
    World w;
    auto& track = w.scene.CreateObject("Track");
    auto& zone = w.Static("Zone", {0, 0, 20}, {2, 2, 2}, true);
    zone.transform().setParent(&track.transform(), true);
    auto& gate = w.scene.CreateObject("Gate");
    gate.transform().setPosition({0, 0, 40});
    auto* left = &gate.AddComponent<eng::BoxCollider>(glm::vec3(1), glm::vec3(-3, 0, 0), false);
    auto* right = &gate.AddComponent<eng::BoxCollider>(glm::vec3(1), glm::vec3(3, 0, 0), false);
    w.Body("Racer", {0, 0, 0}, {1, 1, 1}, true);
    w.Steps(2);
    EXPECT_TRUE(w.log.empty());

    track.transform().setPosition({0, 0, -20});  // the parent brings the zone onto the racer
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"Zone enter Racer", "Racer enter Zone"}));
    w.log.clear();
    for (float x : {1.0f, 2.0f, 6.0f}) zone.transform().setLocalPosition({x, 0, 20});  // then its own moves
    w.Steps(1);
    EXPECT_EQ(w.log, (Log{"Zone exit Racer", "Racer exit Zone"}));

    gate.transform().setPosition({10, 0, 0});  // both boxes of one object
    eng::RaycastHit hit;
    ASSERT_TRUE(w.physics.Raycast({7, 5, 0}, {0, -1, 0}, 20.0f, &hit));
    EXPECT_EQ(hit.collider, left);
    ASSERT_TRUE(w.physics.Raycast({13, 5, 0}, {0, -1, 0}, 20.0f, &hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_FALSE(w.physics.Raycast({-3, 5, 40}, {0, -1, 0}, 20.0f, &hit))
        << "nothing left where the gate was";
}

// A zone that travels a little every step (as one carried by a racer) meets what its own box touches, on the
// step it first touches it, and nothing that is merely close beside its path, in events and in queries.
TEST(PhysicsTest, ATravellingZoneMeetsOnlyWhatItsBoxTouches) {
    World w;
    auto& zone = w.Static("Zone", {0, 0, 0}, {2, 2, 2}, true);
    w.Body("Ahead", {0, 0, 4}, {1, 1, 1}, true);      // reached when the zone's front passes z 3.5
    w.Body("Beside", {1.6f, 0, 6}, {1, 1, 1}, true);  // 0.1 beside the zone's path, never touched
    int enteredAt = -1;
    for (int k = 0; k <= 40; ++k) {
        zone.transform().setPosition({0, 0, 0.3f * static_cast<float>(k)});
        w.Steps(1);
        if (enteredAt < 0 && !w.log.empty()) enteredAt = k;
        for (float x : {1.05f, 0.95f}) {
            auto found = w.physics.OverlapSphere({x, 0, 0.3f * static_cast<float>(k)}, 0.02f);
            EXPECT_EQ(found.size(), x < 1.0f ? 1u : 0u) << "step " << k << ", x " << x;
        }
    }
    EXPECT_EQ(enteredAt, 9);
    EXPECT_EQ(w.log, (Log{"Zone enter Ahead", "Ahead enter Zone", "Zone exit Ahead", "Ahead exit Zone"}));
}

// A collider resized at run time reaches into a zone above it, and shrunk leaves the zone and drops
// to its new resting height.
TEST(PhysicsTest, ColliderResizeTakesEffect) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {20, 1, 20}, false, false);
    w.Static("Zone", {0, 4, 0}, {2, 2, 2}, true, false);
    auto& body = w.Body("Racer", {0, 1, 0}, {1, 1, 1}, false);
    auto& box = *body.GetComponent<eng::BoxCollider>();
    w.Steps(50);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    box.setSize({1, 4, 1});  // grows upwards, into the zone
    box.setCenter({0, 1.5f, 0});
    w.Steps(20);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    box.setSize({2.469063f, 0.5f, 7.260551f});
    box.setCenter({0, 0, 0});
    w.Steps(50);
    EXPECT_NEAR(body.transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(w.log, (Log{"Racer hit Ground", "Racer enter Zone", "Racer exit Zone", "Racer hit Ground"}));
    // Bad sizes are refused with an error naming the object.
    eng::LogCapture capture;
    box.setSize({-1, 1, 1});
    EXPECT_TRUE(capture.Contains("BoxCollider on Racer: size"));
    EXPECT_EQ(box.size(), glm::vec3(2.469063f, 0.5f, 7.260551f));
}

// OverlapSphere returns touching colliders of the masked layers, triggers and bodies included, hidden
// ones not, sorted by InstanceId whatever their distance.
TEST(PhysicsTest, OverlapSphereFiltersByLayerMaskInStableOrder) {
    World w;
    auto layered = [&](eng::GameObject& go, int layer) -> eng::GameObject& {
        go.setLayer(layer);
        return go;
    };
    layered(w.Static("W3.far", {0, 0, 9}, {1, 1, 1}, true, false), 3);
    layered(w.Static("W1.near", {0, 0, 1}, {1, 1, 1}, true, false), 3);
    layered(w.Static("Ground", {0, -1, 0}, {30, 1, 30}, false, false), 0);
    layered(w.Body("Bot", {0, 0, -4}, {1, 1, 1}, false), 5);
    layered(w.Static("W2.hidden", {0, 0, 2}, {1, 1, 1}, true, false), 3).SetActive(false);
    layered(w.Static("Outside", {0, 0, 12}, {1, 1, 1}, true, false), 3);  // 11.5 away: just out of reach
    struct Case {
        uint32_t mask;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{1u << 3, {"W3.far", "W1.near"}}, Case{(1u << 3) | (1u << 5), {"W3.far", "W1.near", "Bot"}},
          Case{eng::PhysicsWorld::kAllLayers, {"W3.far", "W1.near", "Ground", "Bot"}}, Case{1u << 7, {}}}) {
        std::vector<std::string> got;
        for (auto* col : w.physics.OverlapSphere({0, 0, 0}, 11.0f, c.mask))
            got.push_back(col->gameObject().name());
        EXPECT_EQ(got, c.names) << "mask " << c.mask;
    }
}

// A ray for landing checks hits the nearest solid box, skips triggers unless asked, honours the mask.
TEST(PhysicsTest, RaycastFindsNearestSolidBox) {
    World w;
    w.Static("Line", {0, 4, 0}, {4, 1, 4}, true, false);
    auto& ground = w.Static("P05 ground", {0, -0.5f, 0}, {10, 1, 10}, false, false);
    ground.setLayer(2);
    eng::RaycastHit hit;
    ASSERT_TRUE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, 50.0f, &hit));
    EXPECT_EQ(hit.gameObject(), &ground);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    ASSERT_TRUE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, 50.0f, &hit, eng::PhysicsWorld::kAllLayers, true));
    EXPECT_EQ(hit.gameObject()->name(), "Line");
    EXPECT_FALSE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, 50.0f, &hit, 1u << 0));
    EXPECT_FALSE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, 9.9f, &hit));
}

// The walker's controller slides along a wall without passing it, stays on the ground under its own
// falling motion, walks through a trigger zone (which hears it) and climbs a low step.
TEST(PhysicsTest, CharacterControllerSlidesAlongWallsAndWalksThroughTriggers) {
    World w;
    w.Static("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, false);
    w.Static("Wall", {3, 2, 0}, {1, 4, 40}, false, false);  // face at x = 2.5
    w.Static("Money", {1.5f, 1, 4}, {2, 2, 2}, true);
    auto& walker = w.scene.CreateObject("Player");
    walker.transform().setPosition({0, 1.05f, 0});
    auto& cc = walker.AddComponent<eng::CharacterController>(0.5f, 2.0f);
    walker.AddComponent<Journal>(w.log);
    float fall = 0;
    for (int i = 0; i < 60; ++i) {
        fall -= 20.0f * 0.02f;
        cc.Move(glm::vec3(0.15f, 0.03f, 0.1f));  // up-right-forward, into the wall
        cc.Move(glm::vec3(0, fall * 0.02f, 0));
        w.Steps(1);
    }
    glm::vec3 p = walker.transform().position();
    EXPECT_LE(p.x, 2.0f + 1e-3f);  // radius 0.5 from the face
    EXPECT_GT(p.x, 1.9f);
    EXPECT_NEAR(p.z, 6.0f, 0.05f);  // slid on along the wall
    EXPECT_NEAR(p.y, 1.0f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_EQ(w.log,
              (Log{"Money enter Player", "Player enter Money", "Money exit Player", "Player exit Money"}));

    w.Static("Step", {0, 0.14f, 11}, {4, 0.28f, 6}, false, false);  // top at 0.28, under the 0.3 offset
    w.Static("Ledge", {0, 0.5f, 16}, {4, 1, 4}, false, false);      // top at 1.0: too high
    walker.transform().setPosition({0, 1.02f, 7});
    for (int i = 0; i < 80; ++i) {
        cc.Move(glm::vec3(0, 0, 0.1f));
        cc.Move(glm::vec3(0, -0.2f, 0));
    }
    p = walker.transform().position();
    EXPECT_NEAR(p.y, 1.3f, 0.03f);   // standing on the step
    EXPECT_NEAR(p.z, 13.5f, 0.03f);  // stopped by the ledge
}

namespace {

// Places its body where `at` says before every physics step while `holding`, as a path follower does.
struct Holder : eng::Component {
    void FixedUpdate() override {
        if (!holding) return;
        transform().setPosition(at);
        gameObject().GetComponent<eng::RigidBody>()->HoldInPlace();
    }
    bool holding = true;
    glm::vec3 at{0.0f};
};

}  // namespace

// A body that code places every step is held there at rest (no gravity; a velocity code gives it is kept),
// yet it hears the ground it is put on, once, and once more only after it has left it.
TEST(PhysicsTest, AHeldBodyStaysWhereItIsPutAndHearsTheGroundOnce) {
    World w(glm::vec3(0, -50, 0));
    w.Static("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    w.Static("Road", {20, -0.5f, 0}, {20, 1, 20}, false);
    auto& racer = w.Body("Racer", {0, 3, 0}, {1, 1, 1}, false);
    auto& body = *racer.GetComponent<eng::RigidBody>();
    auto& holder = racer.AddComponent<Holder>();
    holder.at = {0, 3, 0};
    w.Steps(30);
    EXPECT_EQ(racer.transform().position(), glm::vec3(0, 3, 0)) << "in the air, not falling";
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    body.setVelocity({2, 0, 0});
    w.Steps(1);
    EXPECT_EQ(racer.transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0)) << "given by code";
    EXPECT_TRUE(w.log.empty());

    holder.at = {0, 0.5f, 0};  // put on the ground
    w.Steps(5);
    for (float x = 0; x <= 20; x += 0.5f) {  // and along it onto the road
        holder.at.x = x;
        w.Steps(1);
    }
    EXPECT_EQ(w.log, (Log{"Ground hit Racer", "Racer hit Ground", "Road hit Racer", "Racer hit Road"}));
    w.log.clear();
    holder.holding = false;  // set free where it stands: no new contact
    body.setVelocity(glm::vec3(0.0f));
    w.Steps(60);
    EXPECT_NEAR(racer.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(w.log.empty());
    racer.transform().setPosition({20, 3, 0});  // dropped: it lands again
    w.Steps(60);
    EXPECT_NEAR(racer.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(w.log, (Log{"Road hit Racer", "Racer hit Road"}));
}
