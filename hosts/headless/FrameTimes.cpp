// Running totals of the timed frames.
#include "hosts/headless/FrameTimes.h"

#include <cstdio>

namespace headless {

namespace {
// Limits the list in the summary, not the count: with 100 frames over budget, `over_` is 100 and
// 40 are listed.
constexpr std::size_t kSlowListed = 40;
}  // namespace

// Needs a begin() for the same frame first, since the time runs from `started_`. The steady clock
// keeps changes of the system time out of the result.
void FrameTimes::end(std::int64_t frame) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    ++frames_;
    totalMs_ += ms;
    if (ms > kBudgetMs) {
        ++over_;
        if (slow_.size() < kSlowListed)
            slow_.emplace_back(frame, ms);
    }
    // The strict comparison keeps the earliest of equally slow frames.
    if (ms > worstMs_) {
        worstMs_ = ms;
        worstFrame_ = frame;
    }
}

// With no frames timed the mean is given as 0, avoiding a division by zero.
std::string FrameTimes::summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame times: %lld frames, mean %.2f ms, worst %.2f ms (frame %lld), over %.1f ms: %lld",
                  static_cast<long long>(frames_), frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0,
                  worstMs_, static_cast<long long>(worstFrame_), kBudgetMs, static_cast<long long>(over_));
    std::string text = line;
    if (!slow_.empty()) {
        text += "\nover budget:";
        for (const auto& [frame, ms] : slow_) {
            std::snprintf(line, sizeof line, " %lld %.1f", static_cast<long long>(frame), ms);
            text += line;
        }
    }
    return text;
}

}  // namespace headless
