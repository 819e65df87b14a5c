// The workers start lazily, so programs that never open a picture start no thread.
#include "platform/media/DecodeQueue.h"

#include <algorithm>

namespace media {

// One mutex guards the job list and the stop flag. submit() starts the workers on its first call
// and appends jobs, each worker takes the oldest, and the destructor drops what is waiting and
// joins the threads.
DecodeQueue& DecodeQueue::shared() {
    static DecodeQueue queue;
    return queue;
}

bool DecodeQueue::submit(std::function<void()> job) {
    if constexpr (!kAvailable) {
        return false;
    } else {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        if (workers_.empty()) {
            // The core count may be reported as 0, which is raised to 2 and gives one worker; 8
            // cores give three.
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            const unsigned count = std::min(3u, cores - 1);
            for (unsigned i = 0; i < count; ++i)
                workers_.emplace_back([this] { work(); });
        }
        jobs_.push_back(std::move(job));
        ready_.notify_one();
        return true;
    }
}

void DecodeQueue::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so a long decode holds up neither submit() nor the other
        // workers.
        job();
    }
}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker about to wait cannot miss it.
        stopping_ = true;
        jobs_.clear();
    }
    ready_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

}  // namespace media
