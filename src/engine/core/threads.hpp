#pragma once
// Whether work may go to other threads. A browser build without thread
// support has none; tests turn threads off to run that build's path. Without
// them every piece of work that would go to a worker is done where it is
// asked for, on the calling thread, with the same result.
#include <atomic>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kBuildHasThreads = false;
#else
constexpr bool kBuildHasThreads = true;
#endif

inline std::atomic<bool>& threads_flag() {
    static std::atomic<bool> on{kBuildHasThreads};
    return on;
}
inline bool threads_allowed() { return threads_flag().load(std::memory_order_relaxed); }
// Turning them on in a build without threads does nothing.
inline void set_threads_allowed(bool on) { threads_flag() = on && kBuildHasThreads; }

}  // namespace engine
