// A timed sequence: a C++20 coroutine of steps separated by waits, resumed by the engine.
//
// Contract:
//  - Starting one (Component::StartSequence) runs its first step at once, in the same frame.
//  - `co_await Wait(s)` resumes after the per-frame steps of the first later frame at which
//    s seconds of game time have passed since the wait began; `co_await NextFrame()` (Wait(0))
//    resumes in the next frame.
//  - `co_await` on an ExternalWait (the HTTP client) resumes in the first frame after the
//    background work completed; the completion is posted to the main thread.
//  - The component that starts a sequence owns it: deactivating or destroying its object
//    destroys the coroutine frame (its locals' destructors run). Several may run at once.
//  - Exceptions must not escape a sequence: one that does ends the process with a message.
#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Component;

/// Filled by background work, read on the main thread once `done` is set there.
struct ExternalWait {
    bool done = false;
};

class TimedSequence {
public:
    struct promise_type {
        double resumeAt = 0;          // game time at which the wait is over
        int64_t notBeforeFrame = 0;   // a wait never ends in the frame it began
        std::shared_ptr<ExternalWait> external;
        const char* debugName = "sequence";

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : m_handle(h) {}
    TimedSequence(TimedSequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    TimedSequence& operator=(TimedSequence&& o) noexcept {
        if (this != &o) { Reset(); m_handle = std::exchange(o.m_handle, {}); }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() { Reset(); }

    /// Names the sequence in dumps (pass the function's name).
    TimedSequence&& Named(const char* name) && {
        if (m_handle) m_handle.promise().debugName = name;
        return std::move(*this);
    }
    /// Gives up ownership to the engine.
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return bool(m_handle); }

private:
    void Reset() { if (m_handle) { m_handle.destroy(); m_handle = {}; } }
    Handle m_handle;
};

/// Waits `seconds` of game time (0: until the next frame).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline Wait NextFrame() { return Wait(0.f); }

/// Suspends until `wait->done` (set on the main thread by whoever completes it).
struct AwaitExternal {
    std::shared_ptr<ExternalWait> wait;
    bool await_ready() const noexcept { return wait->done; }
    void await_suspend(TimedSequence::Handle h) const noexcept { h.promise().external = wait; }
    void await_resume() const noexcept {}
};
