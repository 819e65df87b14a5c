// The check screen's result screen: particles, the board of the run's grade with its character and bubble,
// the close and challenge-again buttons, and the remembered count over the section's total, popping in.
#pragma once

#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"

class CheckResult {
public:
    // Adds the result screen of grade `grade` (1 to 3) for `remembered` of `questions` cards to `screen`
    // at scale `scale`, with the check screen's result tags (a contiguous range, see DetailScene.h); close
    // calls `close`, challenge again `again`.
    static void build(engine::Node& screen, float scale, int grade, int remembered, int questions,
                      engine::MenuItem::Callback close, engine::MenuItem::Callback again);
};
