// The windowed hosts' frame clock: any display rate, or a desktop loop polling its clock every millisecond,
// steps the app 60 times a second; jitter loses no frame, a stall is not replayed, and a reset (the page
// shown again) starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "hosts/common/FrameClock.h"

namespace {

// Feeds the frame clock made-up timestamps in seconds and checks how many app steps each call says
// are due. The rate suite plays every display below for its number of seconds and bounds both the
// total and the largest single answer, while the plain tests pin exact answers around jitter,
// stalls, backward time and resets. Each test owns its clock, whose first call, or first after a
// reset, gives one step whatever the time.
struct Display {
    const char* name;
    double hz;
    double jitterMs;  // alternating +/- offset of each timestamp
    int seconds;
};

class FrameClockRate : public ::testing::TestWithParam<Display> {};

TEST_P(FrameClockRate, StepsSixtyTimesASecond) {
    const Display d = GetParam();
    hosts::FrameClock clock;
    int frames = 0;
    int maxPerCallback = 0;
    // Rounded to whole callbacks: 59.94 Hz for 10 seconds is 599.4, so 599.
    const int callbacks = static_cast<int>(std::lround(d.hz * d.seconds));
    for (int i = 0; i <= callbacks; ++i) {
        // Neighbouring timestamps shift in opposite directions, so 1.5 ms at 60 Hz makes gaps of
        // about 13.7 and 19.7 ms in turn.
        double jitter = (i % 2 == 0 ? 1 : -1) * d.jitterMs / 1000.0;
        int due = clock.advance(1000.0 + i / d.hz + (i == 0 ? 0 : jitter));
        frames += due;
        maxPerCallback = std::max(maxPerCallback, due);
    }
    // At 60 Hz, 10 seconds hold 600 intervals and 601 calls, and the first call steps too; the
    // margin of 2 covers that and the rounding at the end.
    EXPECT_NEAR(frames, 60 * d.seconds, 2) << d.name;
    // At 30 Hz a callback may owe 2 steps, so the limit is 3; at 60 Hz and above it is 2.
    EXPECT_LE(maxPerCallback, static_cast<int>(std::ceil(60.0 / d.hz)) + 1) << d.name;
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRate,
                         ::testing::Values(Display{"60 Hz", 60, 0, 10}, Display{"60 Hz jittery", 60, 1.5, 10},
                                           Display{"59.94 Hz", 59.94, 0, 10}, Display{"75 Hz", 75, 0, 10},
                                           Display{"90 Hz", 90, 0.5, 10}, Display{"120 Hz", 120, 0, 10},
                                           Display{"144 Hz", 144, 0.3, 10}, Display{"30 Hz", 30, 0, 10},
                                           Display{"desktop loop polling every ms", 1000, 0.2, 10},
                                           Display{"desktop loop polling every 5 ms", 200, 0, 10}),
                         [](const ::testing::TestParamInfo<Display>& param) {
                             std::string n = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "59.94 Hz" becomes "59_94_Hz". Names must still differ after this.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST(FrameClock, OnSixtyHertzEveryCallbackStepsOnce) {
    hosts::FrameClock clock;
    EXPECT_EQ(clock.advance(5.0), 1);
    for (int i = 1; i <= 120; ++i)
        ASSERT_EQ(clock.advance(5.0 + i / 60.0 + (i % 2 ? 0.0015 : -0.0015)), 1) << "callback " << i;
}

TEST(FrameClock, AStallIsCappedAndNotReplayed) {
    hosts::FrameClock clock;
    clock.advance(0.0);
    // Two seconds would owe 120 steps; the cap is returned, and the next sixtieth gives 1 because
    // the rest is dropped.
    EXPECT_EQ(clock.advance(2.0), hosts::FrameClock::kMaxCatchUp);
    EXPECT_EQ(clock.advance(2.0 + 1 / 60.0), 1);
    EXPECT_EQ(clock.advance(2.0 + 2 / 60.0), 1);
}

TEST(FrameClock, TimeGoingBackwardsStepsNothing) {
    hosts::FrameClock clock;
    clock.advance(10.0);
    EXPECT_EQ(clock.advance(9.0), 0);
    // Time now counts from 9.0. Measured from 10.0 this call would still lie in the past and give
    // 0.
    EXPECT_EQ(clock.advance(9.0 + 1 / 60.0), 1);
}

TEST(FrameClock, ResetStartsAfreshWithoutCatchingUp) {
    hosts::FrameClock clock;
    clock.advance(1.0);
    clock.advance(1.0 + 1 / 60.0);
    clock.reset();
    // Without the reset, the gap of almost 29 seconds would be treated as a stall.
    EXPECT_EQ(clock.advance(30.0), 1);
    EXPECT_EQ(clock.advance(30.0 + 1 / 60.0), 1);
}

}  // namespace
