// The test screen's result screen: particles, the board of the run's rank with its character and balloon,
// the close and challenge-again buttons, and the score plate with its three digits and the rank effect,
// popping in.
#pragma once

#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "screens/test_mode/TestGrade.h"

class TestResult {
public:
    // Adds the result screen of `grade` for `correct` of `total` answers to `screen` at scale `scale`, with
    // the test screen's result tags (a contiguous range, see TestScene.h), and announces the result; close
    // calls `close`, challenge again `again`.
    static void build(engine::Node& screen, float scale, const TestGrade& grade, int correct, int total,
                      engine::MenuItem::Callback close, engine::MenuItem::Callback again);
};
