// The two counters that space out interstitial advertisements: "interCount" in the store, stepped when a
// run is left through its result screen, and globalShared::goodCounter, stepped by every result screen.
#pragma once

#include "platform/engine/Node.h"

namespace globalShared {
// Result screens shown since the last interstitial they arranged (0 at process start; never stored).
extern int goodCounter;
}  // namespace globalShared

// How a check or test run is left from its result screen.
enum class RunExit { CheckToMenu, CheckRetry, TestToMenu, TestRetry };
// Which kind of result screen is shown.
enum class ResultScreen { Check, Test };

// Steps "interCount" for `exit` (4 -> 5; above 4 -> 1, or 5 for a test retry; else + 1) and shows the
// interstitial the caller's row asks for (check menu: showInterAd(true), check retry: showInterAd(false)).
void countRunReturn(RunExit exit);

// Steps globalShared::goodCounter for a result screen being shown: 0 or 1 go up by one; otherwise it
// returns to 0 and an interstitial is arranged on `screen` (a check result prepares it with createInterAd
// first), shown by showInterAd(true) 2 s later. Logs "counter = %d". Returns whether one was arranged.
bool countResultScreen(engine::Node& screen, ResultScreen kind);
