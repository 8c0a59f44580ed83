/*
 * Passes control between a routine, the routine it awaits and the scheduler. Awaiting copies the
 * caller's scheduler and id into the awaited promise and jumps into it; its end jumps back. Both
 * switches first tell the scheduler which frame is current, so a wake resumes the innermost
 * routine.
 */
#include "engine/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/app/Log.h"
#include "engine/routine/internal/RoutineScheduler.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<promise_type> caller) noexcept {
    auto& p = handle_.promise();
    p.scheduler = caller.promise().scheduler;
    p.id = caller.promise().id;
    p.continuation = caller;
    if (p.scheduler) p.scheduler->SetCurrent(p.id, handle_);
    return handle_;
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.scheduler) p.scheduler->SetCurrent(p.id, p.continuation);
        return p.continuation;
    }
    // An outermost routine has no caller to continue; control falls back to the scheduler's
    // resume(), which then sees root.done() and destroys the frame.
    return coro::noop_coroutine();
}

// The exception stops here: it is logged and the routine counts as finished, so a routine awaiting
// it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = h.promise().scheduler) s->Suspend(h.promise().id, WaitKind::Seconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = h.promise().scheduler) s->Suspend(h.promise().id, WaitKind::NextFrame, 0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = h.promise().scheduler) s->Suspend(h.promise().id, WaitKind::EndOfFrame, 0);
}

}  // namespace eng
