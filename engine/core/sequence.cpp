/*
 * Records in the promise what a suspended sequence waits for; the code that resumes the coroutine
 * has to check it.
 */
#include "engine/core/sequence.h"

#include "engine/core/time.h"

namespace engine {

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::time() + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitFrame) {
    wait = Wait::Frame;
    afterFrame = Time::frameCount();
    return {};
}

}  // namespace engine
