/*
 * Moves an upright capsule through the Bullet world on request, by sweeping it instead of
 * simulating it. Move first pushes the capsule out of whatever it overlaps, then slides it along
 * what it meets, then tries to climb a low ledge, and finally writes the result to the transform
 * and the Bullet object. The flags gathered on the way decide grounded_, which the next Move reads
 * before it allows a step. The setters keep the height at no less than twice the radius and report
 * to the world while registered.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsActor.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Caps the surfaces met in one slide; motion still left after the last is dropped, so a tight
// corner cannot loop forever.
constexpr int kMaxSlides = 5;
constexpr int kMaxDepenetration = 4;

using Blocks = std::function<bool(const btCollisionObject&)>;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Replaces Bullet's group and mask test with the caller's predicate. The predicate is held by
// reference, so it must outlive the callback.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Blocks& b)
        : ClosestConvexResultCallback(from, to), blocks(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    const Blocks& blocks;
};

// The deepest penetration of the capsule into anything solid, as a push that ends it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject& s, const Blocks& b) : self(s), blocks(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance. As deepest starts at 0, contacts that
        // merely touch or are apart are ignored.
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal on B points towards A.
        push = w0->getCollisionObject() == &self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const btCollisionObject& self;
    const Blocks& blocks;
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

}  // namespace

// The radius is settled before the height, because the height is raised to at least 2 * radius_. A
// NaN fails both comparisons and takes the error path.
CharacterController::CharacterController(float radius, float height, const glm::vec3& center)
    : radius_(0.5f), height_(2.0f), center_(0.0f) {
    if (radius > 0 && std::isfinite(radius))
        radius_ = radius;
    else
        Log::Error("CharacterController: radius must be above 0, got " + std::to_string(radius) +
                   "; using 0.5");
    if (std::isfinite(height) && height > 0)
        height_ = std::max(height, 2.0f * radius_);
    else
        Log::Error("CharacterController: height must be above 0, got " + std::to_string(height) +
                   "; using 2");
    if (Finite(center)) center_ = center;
}

CharacterController::~CharacterController() {
    if (world_) world_->Remove(*this);
}

void CharacterController::setRadius(float radius) {
    // Written as a negated test so that NaN is refused too.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Error("CharacterController on " + gameObject().name() + ": radius must be above 0, got " +
                   std::to_string(radius));
        return;
    }
    radius_ = radius;
    // A wider capsule may need to be taller: going from radius 0.5 to 1.5 lifts a height of 2 to
    // 3. Shrinking the radius later does not bring the old height back.
    height_ = std::max(height_, 2.0f * radius_);
    Changed();
}

void CharacterController::setHeight(float height) {
    if (!(height > 0) || !std::isfinite(height)) {
        Log::Error("CharacterController on " + gameObject().name() + ": height must be above 0, got " +
                   std::to_string(height));
        return;
    }
    height_ = std::max(height, 2.0f * radius_);
    Changed();
}

void CharacterController::setCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Log::Error("CharacterController on " + gameObject().name() + ": center must be finite");
        return;
    }
    center_ = center;
    Changed();
}

void CharacterController::Changed() {
    if (world_) world_->Changed(*this);
}

void CharacterController::OnEnable() { engine().physics().impl().Add(*this); }

void CharacterController::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Returns what the capsule touched. The early exits return None but leave flags_ and grounded_ as
// the previous Move set them.
CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!world_ || !actor_) {
        Log::Warning("CharacterController.Move on " + gameObject().name() + ": the controller is not active");
        return CollisionFlags::None;
    }
    if (!Finite(motion)) {
        Log::Error("CharacterController.Move on " + gameObject().name() + ": motion must be finite");
        return CollisionFlags::None;
    }
    PhysicsWorldImpl& w = *world_;
    w.Sync();
    btCollisionObject& self = *actor_->object;
    auto* shape = static_cast<btConvexShape*>(actor_->shape.get());
    int layer = gameObject().layer();
    Blocks blocks = [&](const btCollisionObject& o) { return w.BlocksController(o, self, layer); };
    btCollisionWorld& bw = w.bulletWorld();
    const float skin = std::max(0.0f, skinWidth);
    // A surface is walkable when its normal's y reaches this cosine: with a limit of 45 degrees it
    // is about 0.707, so a 30 degree slope (0.866) counts as ground and a 60 degree one (0.5) as a
    // wall.
    const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));

    // Sweeps the capsule from `from` towards `to`; the hit's fraction and its normal facing the capsule.
    auto sweep = [&](const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) {
        // Too short a sweep has no usable direction, and the normalize below would divide by zero.
        if (glm::length(to - from) < 1e-7f) return false;
        SweepCallback cb(ToBt(from), ToBt(to), blocks);
        btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
        bw.convexSweepTest(shape, a, b, cb, 0.0f);
        if (!cb.hasHit()) return false;
        fraction = cb.m_closestHitFraction;
        normal = ToGlm(cb.m_hitNormalWorld);
        float l = glm::length(normal);
        // Without a usable normal, the reverse of the motion stands in for it.
        normal = l > 1e-6f ? normal / l : -glm::normalize(to - from);
        if (glm::dot(normal, to - from) > 0) normal = -normal;
        return true;
    };

    // Moves by `delta`, sliding along what it meets; walls are slid along horizontally, never climbed.
    auto slide = [&](glm::vec3 pos, glm::vec3 remaining, CollisionFlags& flags) {
        for (int i = 0; i < kMaxSlides; ++i) {
            float len = glm::length(remaining);
            if (len < 1e-6f) break;
            glm::vec3 dir = remaining / len;
            float fraction;
            glm::vec3 n;
            // The sweep looks one skin further than the move, so a surface just beyond the end
            // still counts and the gap to it is kept.
            if (!sweep(pos, pos + dir * (len + skin), fraction, n)) {
                pos += remaining;
                break;
            }
            // Stops one skin short of the hit, measured along the motion. With len 1, skin 0.1 and
            // fraction 0.5 the hit is at 0.55, so the capsule travels 0.45 and 0.55 remains.
            float travel = std::max(0.0f, fraction * (len + skin) - skin);
            pos += dir * travel;
            // On a slanted approach, stopping short along dir leaves less than a skin at right
            // angles to the surface. At 60 degrees from the normal only half remains, and the
            // other half is added along n.
            float gap = skin * std::abs(glm::dot(dir, n));
            if (gap < skin) pos += n * (skin - gap);
            remaining = dir * (len - travel);
            if (n.y >= cosLimit) {
                // Ground absorbs the downward rest (no sliding down a walkable slope); walking on
                // follows its surface.
                flags |= CollisionFlags::Below;
                if (remaining.y < 0) remaining.y = 0;
            } else if (n.y <= -cosLimit) {
                flags |= CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
                // Only the horizontal part of the normal is used, since projecting on a leaning
                // wall's full normal would turn forward motion into upward motion. The continue
                // skips that projection below.
                glm::vec3 nh(n.x, 0.0f, n.z);
                float l = glm::length(nh);
                if (l > 1e-6f) {
                    nh /= l;
                    float into = glm::dot(remaining, nh);
                    if (into < 0) remaining -= nh * into;
                }
                continue;
            }
            // Removes just the part heading into the surface. On a walkable slope this tilts level
            // motion uphill; under a ceiling it cancels the rise.
            float into = glm::dot(remaining, n);
            if (into < 0) remaining -= n * into;
        }
        return pos;
    };

    glm::vec3 start = transform().position() + center_;
    glm::vec3 pos = start;
    for (int i = 0; i < kMaxDepenetration; ++i) {
        // contactTest reads the pose from the object itself, so each pass must place it at the
        // corrected position first. Resolving the deepest contact can uncover another, hence the
        // repeats.
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        PenetrationCallback cb(self, blocks);
        bw.contactTest(&self, cb);
        if (cb.deepest <= 1e-5f) break;
        pos += ToGlm(cb.push) * (cb.deepest + 0.5f * skin);
    }

    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 end = slide(pos, motion, flags);

    // Walking into a ledge no higher than stepOffset: go up, forward, and back down onto it.
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    // grounded_ is still the previous Move's result here, so a capsule that was in the air cannot
    // step up.
    if (stepOffset > 0 && grounded_ && Any(flags, CollisionFlags::Sides) && glm::length(horizontal) > 1e-5f) {
        glm::vec3 up = pos;
        float fraction;
        glm::vec3 n;
        glm::vec3 top = pos + glm::vec3(0, stepOffset, 0);
        // A low ceiling limits the climb, again leaving a skin of space.
        up = sweep(pos, top + glm::vec3(0, skin, 0), fraction, n)
                 ? pos + glm::vec3(0, std::max(0.0f, fraction * (stepOffset + skin) - skin), 0)
                 : top;
        CollisionFlags stepFlags = CollisionFlags::None;
        glm::vec3 ahead = slide(up, horizontal, stepFlags);
        // Goes down by the height actually climbed plus a skin. For example, with skin 0.1 and a
        // climb of 0.3, drop is 0.4 and the sweep 0.5 long; a ledge 0.2 above the floor is hit at
        // fraction 0.4, so the capsule sinks 0.1 and ends 0.2 higher than it began.
        float drop = (up.y - pos.y) + skin;
        glm::vec3 down = ahead - glm::vec3(0, drop, 0);
        // Anything met from above counts as the ledge's top; its corner may be rounded by the capsule.
        if (sweep(ahead, down - glm::vec3(0, skin, 0), fraction, n) && n.y > 0.1f) {
            glm::vec3 landed = ahead - glm::vec3(0, std::max(0.0f, fraction * (drop + skin) - skin), 0);
            glm::vec2 gainStep(landed.x - pos.x, landed.z - pos.z), gainSlide(end.x - pos.x, end.z - pos.z);
            // The step is taken only if it gets further horizontally than plain sliding did;
            // against a tall wall both gain about the same and the slide stands.
            if (glm::length(gainStep) > glm::length(gainSlide) + 1e-4f) {
                stepFlags |= CollisionFlags::Below;
                // The step used horizontal motion only, so the vertical part is applied now, from
                // the landing place. The first slide's flags are then replaced, dropping the Sides
                // contact with the ledge.
                end = slide(landed, glm::vec3(0, motion.y, 0), stepFlags);
                flags = stepFlags;
            }
        }
    }

    // The centre was added as an unrotated, unscaled offset, so it is subtracted the same way.
    transform().setPosition(end - center_);
    self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(end)));
    w.PushController(*actor_);
    flags_ = flags;
    // Ground is noticed only when a sweep hits it: a zero motion, or a purely level one over a
    // flat floor, leaves this false. Callers need some downward motion in each Move to stay
    // grounded.
    grounded_ = Any(flags, CollisionFlags::Below);
    return flags;
}

}  // namespace eng
