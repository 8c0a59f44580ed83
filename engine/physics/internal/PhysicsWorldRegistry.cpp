// PhysicsWorldImpl: components joining and leaving the world, and colliders finding their actor.
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

using bullet::ToGlm;
using Kind = PhysicsActor::Kind;

// actors_ owns the actor; the lists hold raw pointers, which stay valid when the map grows because
// the actor itself is on the heap. Its Bullet objects are left to the rebuild queued here.
PhysicsActor& PhysicsWorldImpl::Insert(std::unique_ptr<PhysicsActor> actor) {
    PhysicsActor& a = *actor;
    auto& list = a.kind == Kind::Static ? statics_ : a.kind == Kind::Body ? bodies_ : controllers_;
    a.listIndex = list.size();
    list.push_back(&a);
    if (a.kind == Kind::Static) {
        // Must stay parallel to statics_: Sync uses one listIndex for both.
        staticStamps_.push_back({a.transform, 0});
        staticsOn_[a.transform].push_back(&a);
        a.transform->SetWatcher(&staticMoves_);
    }
    actors_[a.id] = std::move(actor);
    MarkRebuild(a);
    return a;
}

// Leaves the world first and is freed last. Whatever holds a raw pointer to the actor has to be
// cleared in between, or it would dangle.
void PhysicsWorldImpl::DestroyActor(PhysicsActor& a) {
    RemoveFromWorld(a);
    auto& list = a.kind == Kind::Static ? statics_ : a.kind == Kind::Body ? bodies_ : controllers_;
    // Removal by swapping in the last entry: taking index 1 out of five moves the actor at 4 to 1
    // and corrects its listIndex. This changes the order of the list, and staticStamps_ must
    // repeat the same swap below.
    list[a.listIndex] = list.back();
    list[a.listIndex]->listIndex = a.listIndex;
    list.pop_back();
    if (a.kind == Kind::Static) {
        staticStamps_[a.listIndex] = staticStamps_.back();
        staticStamps_.pop_back();
        auto on = staticsOn_.find(a.transform);
        std::erase(on->second, &a);
        // Several static colliders can share a transform, so the watcher stays until the last of
        // them is gone.
        if (on->second.empty()) {
            staticsOn_.erase(on);
            a.transform->SetWatcher(nullptr);
        }
    }
    rebuild_.erase(std::remove(rebuild_.begin(), rebuild_.end(), &a), rebuild_.end());
    // Hidden or destroyed: the pairs are forgotten without an exit, so showing it again gives a fresh enter.
    uint64_t id = a.id;
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [id](auto& p) { return p.a == id || p.b == id; }),
        pairs_.end());
    actors_.erase(id);
}

// The serial tells registrations apart: an actor added again under the same id gets a new one, so
// a pair recorded before that finds null here.
PhysicsActor* PhysicsWorldImpl::FindActor(uint64_t id, uint64_t serial) const {
    auto it = actors_.find(id);
    return it != actors_.end() && it->second->serial == serial ? it->second.get() : nullptr;
}

// The flag keeps an actor from being queued twice, however many changes arrive before the next
// Sync.
void PhysicsWorldImpl::MarkRebuild(PhysicsActor& a) {
    if (a.needsRebuild) return;
    a.needsRebuild = true;
    rebuild_.push_back(&a);
}

void PhysicsWorldImpl::Add(BoxCollider& c) {
    // Set before Home, which takes a null world_ to mean that the collider belongs nowhere.
    c.world_ = this;
    Home(c);
}

void PhysicsWorldImpl::Remove(BoxCollider& c) {
    Detach(c);
    c.world_ = nullptr;
}

void PhysicsWorldImpl::Changed(BoxCollider& c) {
    if (c.home_) MarkRebuild(*c.home_);
}

// Puts the collider where it belongs now: into the nearest body upwards, or its own static actor. A
// collider under a body that is out of the world is out of the world too.
void PhysicsWorldImpl::Home(BoxCollider& c) {
    PhysicsActor* want = nullptr;
    if (c.world_) {
        if (RigidBody* rb = c.gameObject().GetComponentInParent<RigidBody>())
            want = rb->actor_;
        else if (c.home_ && c.home_->staticCollider == &c)
            want = c.home_;
        else
            want = &Insert(std::make_unique<PhysicsActor>(Kind::Static, c, nextSerial_++));
    }
    // Already in the right place: a rebuild is enough. Going through Detach would destroy a static
    // actor or silence the pairs of a body.
    if (want == c.home_) {
        if (want) MarkRebuild(*want);
        return;
    }
    Detach(c);
    if (!want) return;
    c.home_ = want;
    PhysicsBox box;
    box.collider = &c;
    // Boxes are kept in order of id, so their order does not depend on when colliders joined: 7
    // goes between 5 and 9.
    auto pos =
        std::upper_bound(want->boxes.begin(), want->boxes.end(), c.InstanceId(),
                         [](uint64_t id, const PhysicsBox& b) { return id < b.collider->InstanceId(); });
    want->boxes.insert(pos, std::move(box));
    MarkRebuild(*want);
}

void PhysicsWorldImpl::Detach(BoxCollider& c) {
    PhysicsActor* h = c.home_;
    if (!h) return;
    c.home_ = nullptr;
    // A static actor exists for this one collider, so it goes with it; a body stays and loses just
    // the box.
    if (h->kind == Kind::Static) {
        DestroyActor(*h);
        return;
    }
    h->boxes.erase(
        std::remove_if(h->boxes.begin(), h->boxes.end(), [&](auto& b) { return b.collider == &c; }),
        h->boxes.end());
    MarkRebuild(*h);
    // A collider leaving its body is like a hidden object: what it alone touched ends without an exit.
    for (auto& p : pairs_)
        if (p.a == h->id || p.b == h->id) p.silentExit = true;
}

void PhysicsWorldImpl::Add(RigidBody& b) {
    b.world_ = this;
    PhysicsActor& a = Insert(std::make_unique<PhysicsActor>(Kind::Body, b, nextSerial_++));
    // Must precede the loop: Home reads actor_ to find the body. The loop also takes over
    // colliders that had static actors of their own; one with a nearer body goes to that body
    // instead.
    b.actor_ = &a;
    for (BoxCollider* c : b.gameObject().GetComponentsInChildren<BoxCollider>())
        if (c->world_) Home(*c);
}

void PhysicsWorldImpl::Remove(RigidBody& b) {
    PhysicsActor* a = b.actor_;
    if (a) {
        // The velocities live in the Bullet body, which is about to be destroyed, so they are
        // saved in the component.
        if (btRigidBody* r = a->rigid()) {
            b.velocity_ = ToGlm(r->getLinearVelocity());
            b.angularVelocity_ = ToGlm(r->getAngularVelocity());
        }
        // Colliders are unhooked directly, without Detach, since the whole actor goes. They keep
        // world_ but have no home until Add(RigidBody) runs Home on them again.
        for (auto& box : a->boxes) box.collider->home_ = nullptr;
        a->boxes.clear();
        b.actor_ = nullptr;
        DestroyActor(*a);
    }
    b.world_ = nullptr;
}

void PhysicsWorldImpl::Changed(RigidBody& b) {
    if (!b.actor_) return;
    // Applied at once so that a force right after the change meets the new state.
    if (b.actor_->object)
        Rebuild(*b.actor_);
    else
        MarkRebuild(*b.actor_);
}

void PhysicsWorldImpl::Add(CharacterController& cc) {
    cc.world_ = this;
    cc.actor_ = &Insert(std::make_unique<PhysicsActor>(Kind::Controller, cc, nextSerial_++));
}

void PhysicsWorldImpl::Remove(CharacterController& cc) {
    if (cc.actor_) DestroyActor(*cc.actor_);
    cc.actor_ = nullptr;
    cc.world_ = nullptr;
}

void PhysicsWorldImpl::Changed(CharacterController& cc) {
    // Waits for the next Sync, unlike a change to a rigid body that already has its Bullet object.
    if (cc.actor_) MarkRebuild(*cc.actor_);
}

}  // namespace eng
