#pragma once
// RoutineScheduler: runs routines and delayed calls of components on the engine's clock. Owned by Engine.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace eng {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. A routine cannot start on a hidden object.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    size_t RunningCount() const { return entries_.size(); }

    void Invoke(Component& owner, const std::string& operation, float seconds);
    void CancelInvoke(const Component& owner);
    void CancelInvoke(const Component& owner, const std::string& operation);
    bool IsInvoking(const Component& owner, const std::string& operation) const;

    // Frame phases: due delayed calls, then routines waiting on time or the next frame; and the
    // end-of-frame resumptions after rendering.
    void RunDue();
    void RunEndOfFrame();

    // Used by the awaitables and nested routines.
    void Suspend(uint64_t id, WaitKind kind, float seconds);
    void SetCurrent(uint64_t id, coro::coroutine_handle<> current);

private:
    struct Entry {
        Routine::Handle root;
        coro::coroutine_handle<> current;  // innermost routine, resumed on wake
        Handle<Component> owner;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        uint64_t wakeFrame = 0;
        bool running = false;
        bool cancelled = false;
    };
    struct Delayed {
        Handle<Component> owner;
        std::string operation;
        double dueTime;
        uint64_t minFrame;
        uint64_t seq;
    };

    void Resume(uint64_t id);
    void Destroy(uint64_t id);

    const Time& time_;
    std::map<uint64_t, Entry> entries_;  // ordered by start, so resumption order is stable
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    bool inEndOfFrame_ = false;
};

}  // namespace eng
