#pragma once
// How work that may run beside the main thread is started (std::async). In a page served
// without cross-origin isolation there are no threads: the work then runs on the main thread
// when its result is first asked for, which gives the same results in the same order.
#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace engine
