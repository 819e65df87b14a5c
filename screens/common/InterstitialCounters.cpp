// The counters' tables, applied in one place for every caller.
#include "screens/common/InterstitialCounters.h"

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/host/Log.h"
#include "screens/common/NativeLauncher.h"

namespace globalShared {
int goodCounter = 0;
}  // namespace globalShared

namespace {
constexpr int kInterstitialEvery = 4;  // the count at which the next return shows one
constexpr float kResultInterstitialDelay = 2.0f;
}  // namespace

void countRunReturn(RunExit exit) {
    // The stored count is read once, and both the new count and the choice to show an
    // advertisement follow from this old value. Starting at 1, successive menu returns store 2, 3,
    // 4 and 5, and the next one stores 1 again.
    const int c = SaveData::loadInt(keys::kInterCount);
    int next = c + 1;
    if (c == kInterstitialEvery) {
        next = kInterstitialEvery + 1;
        if (exit == RunExit::TestRetry)
            host::log(host::LogLevel::Debug, "interCount", "load");
    } else if (c > kInterstitialEvery) {
        // A test retry holds the count at 5, so the pending turn passes to a later exit. Leaving a
        // test for the menu uses that turn up, although no call below shows anything for it.
        next = exit == RunExit::TestRetry ? kInterstitialEvery + 1 : 1;
    }
    SaveData::saveInt(keys::kInterCount, next);
    // Tests `c`, not `next`, which by now may already be back at 1.
    if (c > kInterstitialEvery && exit == RunExit::CheckToMenu)
        NativeLauncher::showInterAd(true);
    else if (c > kInterstitialEvery && exit == RunExit::CheckRetry)
        NativeLauncher::showInterAd(false);
}

bool countResultScreen(engine::Node& screen, ResultScreen kind) {
    bool arranged = false;
    if (globalShared::goodCounter == 0 || globalShared::goodCounter == 1) {
        ++globalShared::goodCounter;
    } else {
        // Calls starting from 0 leave 1, 2 and then 0, so every third result screen gets here.
        globalShared::goodCounter = 0;
        arranged = true;
        if (kind == ResultScreen::Check)
            NativeLauncher::createInterAd();
        screen.scheduleOnce([] { NativeLauncher::showInterAd(true); }, kResultInterstitialDelay,
                            "showInterAd");
    }
    host::logf("counter", "counter = %d", globalShared::goodCounter);
    return arranged;
}
