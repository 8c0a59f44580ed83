/*
 * Builds each racer's model out of simple shapes and connects it to the components that animate
 * it. BuildVehicleModel is the entry point: it makes a Pose group, chooses a Paint and hands both,
 * in a Builder, to the one function that matches the vehicle. Builder keeps common settings in one
 * place, such as shadow flags, wheels, riders and swinging joints. A hidden Puff group is added
 * beside the pose, and a ModelPose on the root receives both groups with the vehicle's motion
 * scales. Models face +z and stand at about y = 0.
 */
#include "game/content/art/VehicleModels.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/content/art/ModelPose.h"
#include "game/content/art/PartMotion.h"
#include "game/content/art/Shapes.h"
#include "game/core/VehicleId.h"

namespace sb {

namespace {

using eng::MeshKind;

const glm::vec4 kTyre = Shapes::Rgb(44, 44, 52);
const glm::vec4 kMetal = Shapes::Rgb(200, 204, 214);
const glm::vec4 kGlass = Shapes::Rgb(150, 215, 255);
const glm::vec4 kSkin = Shapes::Rgb(255, 206, 160);
const glm::vec4 kDark = Shapes::Rgb(60, 62, 74);
const glm::vec4 kWhite = Shapes::Rgb(248, 248, 248);
const glm::vec4 kPants = Shapes::Rgb(64, 66, 100);

// The colours one model is painted in.
struct Paint {
    // PaintFor fills these three; glass, tyres, metal and skin use the fixed colours above.
    glm::vec4 body;   // the vehicle's main colour
    glm::vec4 trim;   // stripes, caps, details
    glm::vec4 rider;  // the rider's shirt
};

// Adds shapes under the model's pose group.
struct Builder {
    eng::Scene& scene;
    eng::Transform& pose;
    Paint paint;
    // Taken from the model's root and handed to swinging parts, so the root's Animator has to be
    // looked up before any part is built.
    eng::Animator* animator;

    eng::MeshRenderer& Part(const char* name, MeshKind k, const glm::vec4& c, glm::vec3 p, glm::vec3 s,
                            glm::vec3 euler = glm::vec3(0.0f), eng::Transform* parent = nullptr) {
        // A null parent means the pose group, so p is in the model's space by default and in the
        // joint's space when a joint is passed.
        eng::MeshRenderer& r = Shapes::AddTurned(scene, parent ? *parent : pose, name, k, c, p, s, euler);
        // Racers do not catch each other's shadows; the ground does.
        r.receivesBlobShadow = false;
        return r;
    }
    // The part that casts the racer's blob shadow (radius in world units).
    eng::MeshRenderer& Body(MeshKind k, const glm::vec4& c, glm::vec3 p, glm::vec3 s, float shadowRadius,
                            glm::vec3 euler = glm::vec3(0.0f)) {
        // Each vehicle function calls this once, which gives a racer a single blob shadow however
        // many parts it has.
        eng::MeshRenderer& r = Part("Body", k, c, p, s, euler);
        r.castsBlobShadow = true;
        r.blobShadowRadius = shadowRadius;
        return r;
    }
    // The group's origin is the pivot for whatever is hung under it, so positions of its children
    // are relative to p and a motion on the group turns them about p.
    eng::Transform& Group(const char* name, glm::vec3 p, eng::Transform* parent = nullptr) {
        return Shapes::Group(scene, parent ? *parent : pose, name, p).transform();
    }
    // A wheel turned to roll along z: diameter d, width w.
    void Wheel(glm::vec3 p, float d, float w) {
        // The cylinder's axis is y, so the size is {d, w, d} before the 90 degree turn about z
        // lays the axis along x. For a wheel to touch the ground, p.y must be d / 2.
        Part("Tyre", MeshKind::Cylinder, kTyre, p, {d, w, d}, {0, 0, 90});
        // The hub is as wide as the tyre and moved 0.03 outwards, so it shows on the outer side
        // only. A wheel at x = 0, as on the bike, shows it on the -x side.
        Part("Hub", MeshKind::Cylinder, kMetal, p + glm::vec3(p.x > 0 ? 0.03f : -0.03f, 0, 0),
             {d * 0.45f, w, d * 0.45f}, {0, 0, 90});
    }
    // A seated rider (shirt, head, cap) with the seat at height y.
    void Rider(float y, float z, float lean = 0.0f, bool helmet = false) {
        eng::Transform& r = Group("Rider", {0, y, z});
        // Turns the whole rider about the seat; a positive lean tips the upper body towards +z,
        // over the handlebars.
        r.setLocalRotation(eng::QuatFromEuler({lean, 0, 0}));
        Part("Shirt", MeshKind::Box, paint.rider, {0, 0.45f, 0}, {0.85f, 0.9f, 0.55f}, {}, &r);
        Part("Head", MeshKind::Sphere, kSkin, {0, 1.2f, 0.05f}, glm::vec3(0.62f), {}, &r);
        if (helmet) {
            Part("Helmet", MeshKind::Sphere, paint.trim, {0, 1.3f, 0.0f}, {0.72f, 0.6f, 0.76f}, {}, &r);
            Part("Visor", MeshKind::Box, kDark, {0, 1.25f, 0.3f}, {0.5f, 0.18f, 0.12f}, {}, &r);
        } else {
            Part("Cap", MeshKind::Sphere, paint.trim, {0, 1.42f, 0.0f}, {0.66f, 0.34f, 0.66f}, {}, &r);
        }
        // The arms reach forward from the shirt, and the 20 degree turn lowers their front ends,
        // where the hands would hold something.
        for (float side : {-1.0f, 1.0f})
            Part("Arm", MeshKind::Box, paint.rider, {side * 0.5f, 0.55f, 0.3f}, {0.22f, 0.22f, 0.7f},
                 {20, 0, 0}, &r);
    }
    // A swing to and fro while the model runs (limbs, paddles).
    void Swing(eng::Transform& part, glm::vec3 axis, float degrees, float hz, float phase = 0.0f) {
        // The motion goes on the joint's object and not on a shape, so a limb turns about its
        // joint and not about its own middle.
        auto& m = part.gameObject().AddComponent<PartMotion>();
        m.axis = axis;
        m.swingDegrees = degrees;
        m.swingFrequency = hz;
        m.swingPhase = phase;
        m.animator = animator;
        // Matched by name, so renaming these animator states means changing them here as well.
        m.whileStates = {"Run", "Climb"};
    }
};

void Human(Builder& b) {
    const Paint& p = b.paint;
    // The torso spans 1.25 to 2.55 in height; the hips sit at its lower edge and the shoulders
    // just below its upper one, so moving it means moving the joints too.
    b.Body(MeshKind::Box, p.rider, {0, 1.9f, 0}, {1.2f, 1.3f, 0.75f}, 1.1f);
    for (float side : {-1.0f, 1.0f}) {
        // Limbs hang from a hip or shoulder joint, so the swing turns them about it.
        eng::Transform& hip = b.Group("Hip", {side * 0.32f, 1.25f, 0});
        b.Part("Leg", MeshKind::Box, kPants, {0, -0.6f, 0}, {0.45f, 1.25f, 0.5f}, {}, &hip);
        b.Part("Shoe", MeshKind::Box, kDark, {0, -1.18f, 0.12f}, {0.5f, 0.22f, 0.75f}, {}, &hip);
        // The two legs get phases 0.5 apart. The arms below use the opposite choice, so each arm
        // shares its phase with the leg on the other side, as in a natural run.
        b.Swing(hip, {1, 0, 0}, 35.0f, 2.5f, side > 0 ? 0.0f : 0.5f);
        eng::Transform& shoulder = b.Group("Shoulder", {side * 0.78f, 2.45f, 0});
        b.Part("Arm", MeshKind::Box, p.rider, {0, -0.5f, 0}, {0.34f, 1.05f, 0.38f}, {}, &shoulder);
        b.Part("Hand", MeshKind::Sphere, kSkin, {0, -1.05f, 0}, glm::vec3(0.36f), {}, &shoulder);
        b.Swing(shoulder, {1, 0, 0}, 30.0f, 2.5f, side > 0 ? 0.5f : 0.0f);
    }
    b.Part("Head", MeshKind::Sphere, kSkin, {0, 3.0f, 0}, glm::vec3(0.95f));
    b.Part("Cap", MeshKind::Sphere, p.trim, {0, 3.3f, -0.02f}, {1.0f, 0.5f, 1.0f});
    b.Part("Visor", MeshKind::Box, p.trim, {0, 3.28f, 0.5f}, {0.8f, 0.08f, 0.45f});
    for (float side : {-1.0f, 1.0f})
        b.Part("Eye", MeshKind::Sphere, kDark, {side * 0.2f, 3.02f, 0.44f}, glm::vec3(0.14f));
    b.Part("Backpack", MeshKind::Box, p.trim, {0, 1.95f, -0.5f}, {0.9f, 0.9f, 0.35f});
}

void Car(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.body, {0, 0.95f, 0}, {2.3f, 0.9f, 5.4f}, 2.4f);
    // The wedge shape rises towards +z, so it is turned half way round to make the hood fall
    // towards the front.
    b.Part("Hood", MeshKind::Wedge, p.body, {0, 1.55f, 1.75f}, {2.2f, 0.3f, 1.8f}, {0, 180, 0});
    b.Part("Cabin", MeshKind::Box, Shapes::Shade(p.body, 1.08f), {0, 1.85f, -0.5f}, {2.0f, 0.9f, 2.6f});
    // The glass is 0.06 wider than the cabin and stands out 0.03 on both sides, but it is shorter
    // than the cabin. Front and rear therefore need the separate panes.
    b.Part("Windows", MeshKind::Box, kGlass, {0, 1.9f, -0.5f}, {2.06f, 0.55f, 2.2f});
    b.Part("Windscreen", MeshKind::Box, kGlass, {0, 1.88f, 0.82f}, {1.8f, 0.6f, 0.06f});
    // Slightly longer than the body and just proud of its top face at 1.4, so the stripe is not
    // lost in the paint.
    b.Part("Stripe", MeshKind::Box, p.trim, {0, 1.41f, 0}, {0.55f, 0.04f, 5.42f});
    b.Part("Roof stripe", MeshKind::Box, p.trim, {0, 2.31f, -0.5f}, {0.55f, 0.04f, 2.62f});
    for (float x : {-0.75f, 0.75f}) {
        b.Part("Headlight", MeshKind::Box, Shapes::Rgb(255, 250, 200), {x, 1.05f, 2.71f},
               {0.5f, 0.25f, 0.05f});
        b.Part("Taillight", MeshKind::Box, Shapes::Rgb(255, 60, 50), {x, 1.1f, -2.71f}, {0.5f, 0.22f, 0.05f});
    }
    b.Part("Rear window", MeshKind::Box, kGlass, {0, 1.9f, -1.82f}, {1.7f, 0.5f, 0.06f});
    b.Part("Bumper", MeshKind::Box, kDark, {0, 0.6f, -2.72f}, {2.3f, 0.3f, 0.12f});
    b.Part("Plate", MeshKind::Box, kWhite, {0, 0.95f, -2.73f}, {0.7f, 0.25f, 0.05f});
    b.Part("Spoiler", MeshKind::Box, p.trim, {0, 1.75f, -2.5f}, {2.2f, 0.12f, 0.5f});
    for (float x : {-0.9f, 0.9f})
        b.Part("Spoiler post", MeshKind::Box, kDark, {x, 1.55f, -2.5f}, {0.12f, 0.35f, 0.2f});
    for (float x : {-1.15f, 1.15f})
        for (float z : {-1.7f, 1.7f}) b.Wheel({x, 0.5f, z}, 1.0f, 0.45f);
}

void Helicopter(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Sphere, p.body, {0, 2.0f, 0.6f}, {2.4f, 2.2f, 3.6f}, 2.2f);
    b.Part("Canopy", MeshKind::Sphere, kGlass, {0, 2.35f, 1.75f}, {1.8f, 1.4f, 1.6f});
    b.Part("Belly stripe", MeshKind::Box, p.trim, {0, 1.6f, 0.6f}, {2.3f, 0.3f, 2.2f});
    b.Part("Tail boom", MeshKind::Box, Shapes::Shade(p.body, 0.9f), {0, 2.35f, -2.7f}, {0.5f, 0.5f, 3.6f});
    b.Part("Tail fin", MeshKind::Box, p.trim, {0, 2.95f, -4.35f}, {0.14f, 1.2f, 0.8f});
    // A separate group gives the blade a pivot at the tail fin's side; the main rotor does the
    // same at the mast's top.
    eng::Transform& tail = b.Group("Tail rotor", {0.32f, 2.7f, -4.35f});
    b.Part("Tail blade", MeshKind::Box, kDark, {0, 0, 0}, {0.06f, 1.5f, 0.2f}, {}, &tail);
    // Unlike Swing, this passes only an axis and a rate, with no animator or state names; the main
    // rotor and the drill bit are set up the same way.
    tail.gameObject().AddComponent<PartMotion>(glm::vec3(1, 0, 0), 1400.0f);
    b.Part("Mast", MeshKind::Cylinder, kDark, {0, 3.25f, 0.5f}, {0.28f, 0.5f, 0.28f});
    eng::Transform& rotor = b.Group("Rotor", {0, 3.5f, 0.5f});
    // Two crossed bars centred on the pivot look like four blades, each reaching 3.6 from the
    // mast.
    b.Part("Blade", MeshKind::Box, kDark, {0, 0, 0}, {7.2f, 0.08f, 0.42f}, {}, &rotor);
    b.Part("Blade", MeshKind::Box, kDark, {0, 0, 0}, {0.42f, 0.08f, 7.2f}, {}, &rotor);
    b.Part("Hub", MeshKind::Sphere, p.trim, {0, 0.05f, 0}, glm::vec3(0.45f), {}, &rotor);
    rotor.gameObject().AddComponent<PartMotion>(glm::vec3(0, 1, 0), 900.0f);
    for (float x : {-0.95f, 0.95f}) {
        b.Part("Skid", MeshKind::Box, kDark, {x, 0.2f, 0.6f}, {0.16f, 0.16f, 3.8f});
        // Struts are set at 0.85 of the skid's x, so they stand slightly inside it, under the
        // rounded hull.
        for (float z : {-0.3f, 1.5f})
            b.Part("Strut", MeshKind::Box, kDark, {x * 0.85f, 0.65f, z}, {0.12f, 0.9f, 0.12f});
    }
}

void Paraglider(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.rider, {0, 1.3f, 0}, {0.9f, 1.0f, 0.8f}, 1.2f);
    b.Part("Harness", MeshKind::Box, kDark, {0, 0.75f, -0.1f}, {1.0f, 0.4f, 1.3f});
    b.Part("Head", MeshKind::Sphere, kSkin, {0, 2.1f, 0.05f}, glm::vec3(0.7f));
    b.Part("Helmet", MeshKind::Sphere, p.trim, {0, 2.22f, 0}, {0.78f, 0.62f, 0.8f});
    for (float side : {-1.0f, 1.0f}) {
        b.Part("Leg", MeshKind::Box, kPants, {side * 0.25f, 0.75f, 0.7f}, {0.3f, 0.3f, 1.0f});
        // The turn is negative on the +x side, so both lines lean outwards. The outer one runs
        // from about (0.44, 2.1) beside the rider to about (2.7, 5.0) under the wing.
        b.Part("Line", MeshKind::Cylinder, kWhite, {side * 1.55f, 3.55f, 0}, {0.05f, 3.6f, 0.05f},
               {0, 0, side * -38.0f});
        b.Part("Line", MeshKind::Cylinder, kWhite, {side * 0.6f, 3.7f, 0}, {0.05f, 3.3f, 0.05f},
               {0, 0, side * -14.0f});
    }
    // The wing: an arc of cells in alternating colours.
    const float xs[] = {-3.5f, -2.2f, -0.75f, 0.75f, 2.2f, 3.5f};
    // The three arrays share an index and mirror about the centre: heights repeat, while x and
    // roll change sign. Adding a cell means extending all three and the loop's bound.
    const float ys[] = {4.65f, 5.25f, 5.5f, 5.5f, 5.25f, 4.65f};
    const float rs[] = {38.0f, 18.0f, 5.0f, -5.0f, -18.0f, -38.0f};
    for (int i = 0; i < 6; ++i)
        b.Part("Wing cell", MeshKind::Box, i % 2 ? p.trim : p.body, {xs[i], ys[i], 0.1f}, {1.5f, 0.35f, 2.0f},
               {0, 0, rs[i]});
    // Three units wide, so it covers the front of the two middle cells, which reach from -1.5 to
    // 1.5.
    b.Part("Leading edge", MeshKind::Box, kWhite, {0, 5.5f, 1.15f}, {3.0f, 0.3f, 0.15f});
}

void Canoe(Builder& b, bool kayak) {
    const Paint& p = b.paint;
    const glm::vec4 hull = p.body;
    // Both boats share this function but no parts. The kayak has a closed deck and a helmeted
    // rider, the canoe an open inside, seats and a capped rider.
    if (kayak) {
        b.Body(MeshKind::Sphere, hull, {0, 0.25f, 0}, {1.25f, 0.75f, 7.0f}, 1.8f);
        b.Part("Deck stripe", MeshKind::Box, p.trim, {0, 0.62f, 1.8f}, {0.25f, 0.05f, 2.6f});
        b.Part("Cockpit", MeshKind::Cylinder, kDark, {0, 0.6f, -0.2f}, {0.95f, 0.12f, 1.3f});
        b.Part("Fin", MeshKind::Box, p.trim, {0, 0.55f, -3.1f}, {0.08f, 0.5f, 0.6f});
        b.Rider(0.55f, -0.2f, 0.0f, true);
        // A double paddle rocking side to side.
        eng::Transform& paddle = b.Group("Paddle", {0, 1.3f, 0.2f});
        b.Part("Shaft", MeshKind::Box, kDark, {0, 0, 0}, {3.6f, 0.09f, 0.09f}, {}, &paddle);
        for (float side : {-1.0f, 1.0f})
            b.Part("Blade", MeshKind::Box, p.trim, {side * 1.85f, 0, 0}, {0.5f, 0.08f, 0.35f}, {}, &paddle);
        // Turning about z tips one blade down while the other rises. The canoe's paddle turns
        // about x, which moves its single blade fore and aft.
        b.Swing(paddle, {0, 0, 1}, 28.0f, 1.25f);
    } else {
        b.Body(MeshKind::Sphere, hull, {0, 0.3f, 0}, {1.7f, 1.1f, 6.4f}, 2.0f);
        b.Part("Gunwale", MeshKind::Box, p.trim, {0, 0.78f, 0}, {1.3f, 0.1f, 4.6f});
        // Narrower than the gunwale and 0.01 higher at its top face, so the gunwale is left as a
        // rim 0.125 wide along each side.
        b.Part("Inside", MeshKind::Box, Shapes::Rgb(120, 70, 40), {0, 0.8f, 0}, {1.05f, 0.08f, 4.3f});
        for (float z : {-1.0f, 1.4f})
            b.Part("Seat", MeshKind::Box, Shapes::Rgb(170, 120, 70), {0, 0.85f, z}, {1.2f, 0.1f, 0.4f});
        b.Rider(0.8f, -0.4f);
        // A single-blade paddle dipping on one side.
        eng::Transform& paddle = b.Group("Paddle", {0.75f, 1.5f, 0});
        paddle.setLocalRotation(eng::QuatFromEuler({0, 0, -25}));
        // The shaft runs from 0.6 above the pivot to 1.8 below it, so the stroke turns about a
        // point near the upper grip.
        b.Part("Shaft", MeshKind::Box, Shapes::Rgb(150, 100, 60), {0, -0.6f, 0}, {0.09f, 2.4f, 0.09f}, {},
               &paddle);
        b.Part("Blade", MeshKind::Box, p.trim, {0, -1.85f, 0}, {0.08f, 0.7f, 0.4f}, {}, &paddle);
        b.Swing(paddle, {1, 0, 0}, 35.0f, 1.25f);
    }
}

void ArmoredCar(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.body, {0, 1.3f, -0.2f}, {2.7f, 1.4f, 5.0f}, 2.6f);
    // Begins at z = 2.3, where the body ends, and is turned like the car's hood so that it slopes
    // down towards the front.
    b.Part("Nose", MeshKind::Wedge, p.body, {0, 1.3f, 2.75f}, {2.7f, 1.4f, 0.9f}, {0, 180, 0});
    b.Part("Side armour", MeshKind::Box, Shapes::Shade(p.body, 0.8f), {0, 0.95f, 0}, {2.9f, 0.5f, 5.4f});
    b.Part("Turret", MeshKind::Cylinder, Shapes::Shade(p.body, 1.1f), {0, 2.3f, -0.4f}, {1.6f, 0.65f, 1.6f});
    // A quarter turn about x lays the barrel along z, from 0 to 2.2. Its rear end is inside the
    // turret, whose front is at 0.4, so no gap shows.
    b.Part("Barrel", MeshKind::Cylinder, kDark, {0, 2.35f, 1.1f}, {0.24f, 2.2f, 0.24f}, {90, 0, 0});
    b.Part("Hatch", MeshKind::Cylinder, p.trim, {0, 2.68f, -0.6f}, {0.7f, 0.1f, 0.7f});
    // A square plate turned 45 degrees about x stands on its corner; one is fixed to each side,
    // just outside the side armour.
    b.Part("Star", MeshKind::Box, p.trim, {1.46f, 1.35f, -0.2f}, {0.04f, 0.6f, 0.6f}, {45, 0, 0});
    b.Part("Star", MeshKind::Box, p.trim, {-1.46f, 1.35f, -0.2f}, {0.04f, 0.6f, 0.6f}, {45, 0, 0});
    // Three wheels a side, 1.1 in diameter at height 0.55, so they rest on y = 0.
    for (float x : {-1.3f, 1.3f})
        for (float z : {-1.9f, 0.0f, 1.9f}) b.Wheel({x, 0.55f, z}, 1.1f, 0.5f);
}

void Bike(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.body, {0, 1.35f, 0.1f}, {0.7f, 0.55f, 1.5f}, 1.4f);
    for (float z : {-1.35f, 1.35f}) b.Wheel({0, 0.65f, z}, 1.3f, 0.28f);
    b.Part("Frame", MeshKind::Box, Shapes::Shade(p.body, 0.8f), {0, 1.0f, 0}, {0.3f, 0.35f, 2.5f},
           {-8, 0, 0});
    // Tilted back by 25 degrees, the fork runs from near the front wheel's centre at (0.65, 1.35)
    // in y and z to about (1.74, 0.95), just under the handlebar. Moving one of the three means
    // adjusting the others.
    b.Part("Fork", MeshKind::Box, kMetal, {0, 1.2f, 1.2f}, {0.2f, 1.2f, 0.2f}, {-25, 0, 0});
    b.Part("Handlebar", MeshKind::Box, kDark, {0, 1.85f, 0.95f}, {1.2f, 0.1f, 0.1f});
    b.Part("Seat", MeshKind::Box, kDark, {0, 1.7f, -0.6f}, {0.55f, 0.16f, 0.9f});
    b.Part("Headlamp", MeshKind::Sphere, Shapes::Rgb(255, 250, 200), {0, 1.6f, 1.4f}, glm::vec3(0.35f));
    b.Part("Exhaust", MeshKind::Cylinder, kMetal, {0.35f, 0.95f, -0.9f}, {0.18f, 1.2f, 0.18f}, {80, 0, 0});
    b.Rider(1.75f, -0.35f, 28.0f, true);
}

void Snowmobile(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.body, {0, 0.95f, -0.3f}, {1.6f, 0.8f, 3.0f}, 1.9f);
    b.Part("Hood", MeshKind::Wedge, p.body, {0, 1.0f, 1.6f}, {1.6f, 0.7f, 1.2f}, {0, 180, 0});
    b.Part("Windscreen", MeshKind::Box, kGlass, {0, 1.65f, 0.95f}, {1.3f, 0.6f, 0.08f}, {-25, 0, 0});
    b.Part("Stripe", MeshKind::Box, p.trim, {0, 1.36f, -0.3f}, {0.45f, 0.04f, 3.0f});
    b.Part("Track", MeshKind::Box, kTyre, {0, 0.4f, -0.9f}, {1.2f, 0.65f, 2.4f});
    for (float x : {-0.8f, 0.8f}) {
        b.Part("Ski", MeshKind::Box, kMetal, {x, 0.1f, 1.3f}, {0.32f, 0.1f, 2.4f});
        // The negative turn about x lifts the front end, so the tip curves up from the flat ski.
        b.Part("Ski tip", MeshKind::Box, kMetal, {x, 0.28f, 2.55f}, {0.32f, 0.1f, 0.5f}, {-40, 0, 0});
        b.Part("Ski post", MeshKind::Box, kDark, {x, 0.45f, 1.3f}, {0.12f, 0.7f, 0.12f});
    }
    b.Rider(1.3f, -0.6f, 12.0f, true);
}

void Drill(Builder& b) {
    const Paint& p = b.paint;
    b.Body(MeshKind::Box, p.body, {0, 1.35f, -0.9f}, {2.3f, 1.6f, 3.6f}, 2.4f);
    // The cab overlaps the body's top at 2.15 slightly, so the two join without a gap.
    b.Part("Cab", MeshKind::Box, Shapes::Shade(p.body, 1.1f), {0, 2.5f, -1.5f}, {1.6f, 0.9f, 1.6f});
    b.Part("Cab window", MeshKind::Box, kGlass, {0, 2.55f, -0.68f}, {1.3f, 0.55f, 0.06f});
    b.Part("Hazard stripe", MeshKind::Box, kDark, {0, 1.35f, 0.92f}, {2.32f, 0.4f, 0.06f});
    for (float x : {-1.3f, 1.3f}) {
        b.Part("Track", MeshKind::Box, kTyre, {x, 0.5f, -0.6f}, {0.6f, 1.0f, 4.4f});
        b.Part("Track wheel", MeshKind::Cylinder, kMetal, {x * 1.04f, 0.5f, 1.2f}, {0.7f, 0.3f, 0.7f},
               {0, 0, 90});
        b.Part("Track wheel", MeshKind::Cylinder, kMetal, {x * 1.04f, 0.5f, -2.4f}, {0.7f, 0.3f, 0.7f},
               {0, 0, 90});
    }
    b.Part("Exhaust", MeshKind::Cylinder, kDark, {0.8f, 2.6f, -2.2f}, {0.25f, 1.0f, 0.25f});
    // The bit: a cone pointing ahead with ridges, spinning about its axis.
    eng::Transform& bit = b.Group("Drill bit", {0, 1.35f, 1.0f});
    // The quarter turn about x points the collar and the cone along +z; the cone's tip leads.
    b.Part("Collar", MeshKind::Cylinder, p.trim, {0, 0, 0.1f}, {1.7f, 0.35f, 1.7f}, {90, 0, 0}, &bit);
    b.Part("Cone", MeshKind::Cone, kMetal, {0, 0, 1.45f}, {1.5f, 2.6f, 1.5f}, {90, 0, 0}, &bit);
    // Each bar passes through the axis and so makes two ridges; turns of 0, 60 and 120 degrees
    // space six evenly. They also make the spin visible, since a plain cone looks the same at
    // every angle.
    for (int i = 0; i < 3; ++i)
        b.Part("Ridge", MeshKind::Box, Shapes::Shade(kMetal, 0.7f), {0, 0, 1.2f}, {1.45f, 0.1f, 0.16f},
               {0, 0, 60.0f * static_cast<float>(i)}, &bit);
    bit.gameObject().AddComponent<PartMotion>(glm::vec3(0, 0, 1), 540.0f);
}

Paint PaintFor(int vehicleId, bool isPlayer, int botNumber) {
    // The player's colour depends on the vehicle while trim and shirt stay the same; botNumber is
    // ignored here.
    if (isPlayer)
        return {VehicleModels::PlayerColor(vehicleId), Shapes::Rgb(255, 214, 30), Shapes::Rgb(40, 130, 255)};
    const glm::vec4 team = VehicleModels::BotColor(botNumber);
    // Canoes keep wooden hulls, so the team colour goes on the rider and trim.
    const glm::vec4 body = vehicleId == VehicleId::Cano ? VehicleModels::PlayerColor(VehicleId::Cano) : team;
    // The shirt is a darker team colour for each bot. Trim is white except on the canoe, where it
    // carries the team colour that the hull does not show.
    return {body, vehicleId == VehicleId::Cano ? team : kWhite, Shapes::Shade(team, 0.85f)};
}

int BotNumberOf(const eng::Transform& modelRoot) {
    // The racer is the parent of the model's root and its name carries the number; a root without
    // a parent uses its own name.
    const eng::Transform* racer = modelRoot.parent();
    const std::string& name = racer ? racer->gameObject().name() : modelRoot.gameObject().name();
    const char c = name.empty() ? '1' : name.back();
    // Only the last character counts: a name ending in 2 gives 2, and so does one ending in 12. An
    // empty name, a 0 or a letter gives 1.
    return c >= '1' && c <= '9' ? c - '0' : 1;
}

// How strongly each vehicle shows the shared bob and sway.
glm::vec2 MotionScale(int vehicleId) {
    // x becomes bobScale and y tiltScale in BuildVehicleModel. The default covers the car, the
    // armoured car, the snowmobile and the drill.
    switch (vehicleId) {
        case VehicleId::Human:
            return {1.0f, 1.0f};  // runner
        case VehicleId::Helicopter:
            return {1.8f, 1.5f};  // helicopter hovers
        case VehicleId::Paragliding:
            return {1.5f, 2.0f};  // paraglider sways under the wing
        case VehicleId::Cano:
        case VehicleId::Kayak:
            return {0.7f, 2.5f};  // boats rock
        case VehicleId::Bike:
            return {0.5f, 2.0f};  // bike leans
        default:
            return {0.35f, 0.6f};  // wheels and tracks
    }
}

}  // namespace

glm::vec4 VehicleModels::PlayerColor(int vehicleId) {
    // Indexed directly by vehicle id, so the entries must stay in the order of the VehicleId
    // constants. Too many entries would not compile, but a missing one would silently leave zeros,
    // a fully transparent black.
    static const glm::vec4 kColors[VehicleId::Count] = {
        Shapes::Rgb(40, 130, 255),  // human: the player's blue shirt
        Shapes::Rgb(240, 56, 56),   // car
        Shapes::Rgb(255, 196, 30),  // helicopter
        Shapes::Rgb(0, 196, 170),   // paraglider
        Shapes::Rgb(196, 112, 52),  // canoe: wood
        Shapes::Rgb(104, 128, 60),  // armoured car: olive
        Shapes::Rgb(40, 200, 96),   // bike
        Shapes::Rgb(250, 100, 30),  // snowmobile
        Shapes::Rgb(255, 228, 0),   // kayak
        Shapes::Rgb(250, 170, 0),   // drilling machine
    };
    // The check keeps the index inside the table; an invalid id gives white.
    return VehicleId::IsValid(vehicleId) ? kColors[vehicleId] : kWhite;
}

glm::vec4 VehicleModels::BotColor(int botNumber) {
    switch (botNumber) {
        case 1:
            return Shapes::Rgb(236, 72, 150);
        case 2:
            return Shapes::Rgb(140, 86, 224);
        // Any number other than 1 and 2 shares this orange, so further bots look alike.
        default:
            return Shapes::Rgb(255, 128, 32);
    }
}

void BuildVehicleModel(eng::Scene& scene, eng::Transform& modelRoot, int vehicleId, bool isPlayer) {
    // Leaves the root untouched for an unknown id: no groups, no ModelPose.
    if (!VehicleId::IsValid(vehicleId)) return;
    eng::GameObject& poseObject = Shapes::Group(scene, modelRoot, "Pose");
    // Looked up once, so the Animator must already be on the root when this is called.
    eng::Animator* animator = modelRoot.gameObject().GetComponent<eng::Animator>();
    // The Builder holds references and lives only for this call; the objects it makes belong to
    // the scene. The bot number is worked out for the player as well, but PaintFor ignores it.
    Builder b{scene, poseObject.transform(), PaintFor(vehicleId, isPlayer, BotNumberOf(modelRoot)), animator};
    switch (vehicleId) {
        case VehicleId::Human:
            Human(b);
            break;
        case VehicleId::Car:
            Car(b);
            break;
        case VehicleId::Helicopter:
            Helicopter(b);
            break;
        case VehicleId::Paragliding:
            Paraglider(b);
            break;
        case VehicleId::Cano:
            Canoe(b, false);
            break;
        case VehicleId::ArmoredCar:
            ArmoredCar(b);
            break;
        case VehicleId::Bike:
            Bike(b);
            break;
        case VehicleId::SnowVehicle:
            Snowmobile(b);
            break;
        case VehicleId::Kayak:
            Canoe(b, true);
            break;
        case VehicleId::Drilling:
            Drill(b);
            break;
    }

    // A sibling of the pose and not its child, so moving or tilting the pose does not carry the
    // smoke along.
    eng::GameObject& puff = Shapes::Group(scene, modelRoot, "Puff");
    // The five balls start at the same place and size, and none of them receives blob shadows.
    for (int i = 0; i < 5; ++i)
        Shapes::Add(scene, puff.transform(), "Smoke", MeshKind::Sphere, Shapes::Rgb(255, 255, 255, 0.85f),
                    {0, 1, 0}, glm::vec3(1.0f))
            .receivesBlobShadow = false;
    // Switched off after its children exist; ModelPose gets the pointer below and can show the
    // group later.
    puff.SetActive(false);

    auto& pose = modelRoot.gameObject().AddComponent<ModelPose>();
    pose.animator = animator;
    // Plain pointers to objects the scene owns, so they stay valid only as long as those children
    // exist.
    pose.pose = &poseObject;
    pose.puff = &puff;
    const glm::vec2 k = MotionScale(vehicleId);
    pose.bobScale = k.x;
    pose.tiltScale = k.y;
    // Id 0 is the human, the first entry of the colour table. Other vehicles keep the default
    // wadeDepth of ModelPose.
    if (vehicleId == 0) pose.wadeDepth = 1.2f;  // the runner wades through lakes, waist deep
}

}  // namespace sb
