// The frame times of a headless run drawn frame by frame: how a learner's session would feel in a window,
// measured on this machine.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace headless {

class FrameTimes {
public:
    // The budget of one frame at 60 frames a second, in milliseconds.
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    // A frame starts.
    void begin() { started_ = std::chrono::steady_clock::now(); }
    // The frame numbered `frame` has been drawn.
    void end(std::int64_t frame);
    // "frame times: N frames, mean M ms, worst W ms (frame F), over 16.7 ms: K", then (when there are any)
    // "over budget: F1 T1, F2 T2, ..." for the first few frames over budget, frame number and milliseconds.
    std::string summary() const;

private:
    std::chrono::steady_clock::time_point started_;
    std::int64_t frames_ = 0;
    std::int64_t over_ = 0;
    std::int64_t worstFrame_ = 0;
    double totalMs_ = 0;
    double worstMs_ = 0;
    std::vector<std::pair<std::int64_t, double>> slow_;  // the first frames over budget
};

}  // namespace headless
