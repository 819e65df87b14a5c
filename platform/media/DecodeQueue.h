// A few worker threads that decode pictures ahead of their first draw, so that a screen's pictures are
// ready (or nearly) by the time its first frame needs them. Where the target has no threads (the web
// build), nothing is queued and pictures decode when first drawn, as before.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace media {

class DecodeQueue {
public:
    // The queue every image shares; its workers start with the first job.
    static DecodeQueue& shared();

    // Whether jobs run off the calling thread on this target.
    static constexpr bool kAvailable =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

    // Runs `job` on a worker; returns false (and drops it) where there are no workers. A job must touch
    // only what it owns or what is locked: it never logs and never reads the asset search paths.
    bool submit(std::function<void()> job);

    // Stops the workers after the jobs they are running; jobs not started are dropped.
    ~DecodeQueue();

private:
    DecodeQueue() = default;
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace media
