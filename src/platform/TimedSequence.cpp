/*
 * Records in the coroutine's promise when a wait ends.
 */
#include "platform/TimedSequence.h"
#include <cstdio>
#include <exception>
#include "platform/Engine.h"

void TimedSequence::promise_type::unhandled_exception() {
    std::fprintf(stderr, "fatal: an exception escaped the timed sequence '%s'\n", debugName);
    std::terminate();
}

void Wait::await_suspend(TimedSequence::Handle h) const noexcept {
    Engine& e = Engine::Current();
    auto& p = h.promise();
    p.resumeAt = e.time() + double(seconds);
    // With Wait(0) begun in frame 10, resumeAt is already reached, so this bound of 11 holds it
    // back.
    p.notBeforeFrame = e.frameCount() + 1;
}
