/*
 * Keeps routines in a map by id and delayed calls in a list, and runs both against the engine
 * clock. Start resumes a routine at once; at a wait the awaitable calls Suspend, which stores when
 * to wake, and RunDue or RunEndOfFrame resumes it later. An entry goes away when its routine ends,
 * is stopped or is found without its owner. Code run by a pass may start, stop or queue more, so
 * both passes collect their work before running it.
 */
#include "engine/routine/internal/RoutineScheduler.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/scene/Component.h"

namespace eng {

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, e] : entries_)
        if (e.root) e.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: object \"" + owner.gameObject().name() + "\" is inactive");
        return {};  // the Routine destructor frees the frame
    }
    uint64_t id = nextId_++;
    Routine::Handle h = routine.Release();
    // Set before the first Resume, since the awaitables read both from the promise; without a
    // scheduler they would suspend with no wake recorded.
    h.promise().scheduler = this;
    h.promise().id = id;
    Entry e;
    e.root = h;
    e.current = h;
    e.owner = Handle<Component>(&owner);
    entries_.emplace(id, std::move(e));
    Resume(id);
    return RoutineHandle(id);
}

void RoutineScheduler::SetCurrent(uint64_t id, coro::coroutine_handle<> current) {
    auto it = entries_.find(id);
    if (it != entries_.end()) it->second.current = current;
}

void RoutineScheduler::Suspend(uint64_t id, WaitKind kind, float seconds) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    e.wait = kind;
    e.wakeTime = time_.time() + static_cast<double>(seconds);
    // A wait always lasts at least until the next frame (or this frame's end, if not yet reached).
    e.wakeFrame = time_.frameCount() + 1;
    // In frame 10, an EndOfFrame wait made before the end-of-frame pass wakes at the end of frame
    // 10; one made during that pass gets frame 11, so a loop of such waits runs once a frame.
    if (kind == WaitKind::EndOfFrame && !inEndOfFrame_) e.wakeFrame = time_.frameCount();
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    if (e.cancelled || !e.owner) {
        Destroy(id);
        return;
    }
    e.wait = WaitKind::None;
    e.running = true;
    e.current.resume();
    // The entry may have been cancelled while running (a routine stopping itself); map nodes are stable.
    e.running = false;
    // A wait still None means the routine suspended without recording one, so no pass would ever
    // wake it.
    if (e.cancelled || e.root.done() || e.wait == WaitKind::None) Destroy(id);
}

// A running entry is only marked, because its frame is still executing; Resume destroys it once
// control is back.
void RoutineScheduler::Destroy(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.cancelled = true;
        return;
    }
    Routine::Handle root = it->second.root;
    entries_.erase(it);
    // Destroying the root frees any nested routine it awaits (held in its frame).
    if (root) root.destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle) Destroy(handle.id());
}

void RoutineScheduler::StopOwner(const Component& owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : entries_)
        if (e.owner.get() == &owner || !e.owner) ids.push_back(id);
    for (auto id : ids) Destroy(id);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    auto it = entries_.find(handle.id());
    return it != entries_.end() && !it->second.cancelled;
}

void RoutineScheduler::Invoke(Component& owner, const std::string& operation, float seconds) {
    Delayed d;
    d.owner = Handle<Component>(&owner);
    d.operation = operation;
    // A negative delay counts as zero, and even zero waits for the next frame through minFrame.
    d.dueTime = time_.time() + static_cast<double>(std::max(0.0f, seconds));
    d.minFrame = time_.frameCount() + 1;
    d.seq = nextSeq_++;
    delayed_.push_back(std::move(d));
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.owner.get() == &owner; });
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string& operation) {
    std::erase_if(delayed_,
                  [&](const Delayed& d) { return d.owner.get() == &owner && d.operation == operation; });
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return d.owner.get() == &owner && d.operation == operation; });
}

void RoutineScheduler::RunDue() {
    const double now = time_.time();
    const uint64_t frame = time_.frameCount();

    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        if (!d.owner) return true;
        // The 1e-9 slack absorbs rounding: a call due at 0.30000000000000004 still runs when the
        // clock reads 0.3.
        if (d.dueTime <= now + 1e-9 && frame >= d.minFrame) {
            due.push_back(std::move(d));
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        // Calls run by due time, not in the order queued; equal times fall back to seq, the order
        // of the Invoke calls.
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.seq < b.seq;
    });
    for (auto& d : due) {
        Component* c = d.owner.get();
        // An operation run earlier in this loop may have ended this owner.
        if (!c) continue;
        if (!c->CallOperation(d.operation))
            Log::Warning("delayed call \"" + d.operation + "\" has no operation on " +
                         c->gameObject().name());
    }

    std::vector<uint64_t> wake;
    for (auto& [id, e] : entries_) {
        // A NextFrame wait recorded by the delayed calls above in frame 7 has wakeFrame 8, so it
        // is passed over here.
        if (e.running || frame < e.wakeFrame) continue;
        if ((e.wait == WaitKind::Seconds && e.wakeTime <= now + 1e-9) || e.wait == WaitKind::NextFrame)
            wake.push_back(id);
    }
    for (auto id : wake) Resume(id);
}

void RoutineScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    const uint64_t frame = time_.frameCount();
    std::vector<uint64_t> wake;
    for (auto& [id, e] : entries_)
        if (e.wait == WaitKind::EndOfFrame && !e.running && frame >= e.wakeFrame) wake.push_back(id);
    for (auto id : wake) Resume(id);
    inEndOfFrame_ = false;
}

}  // namespace eng
