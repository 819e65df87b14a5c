// Whole check and test runs played with keys alone store exactly what the same runs played with taps
// store (same seed); keys do nothing under the count's touch guard, during the judged pause or behind
// the dialog.
#include <map>
#include <string>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/host/Random.h"
#include "screens/check_mode/DetailScene.h"
#include "screens/settings/Setting.h"
#include "screens/test_mode/TestScene.h"
#include "screens/top/StartScene.h"
#include "tests/app/KeyPlay.h"

namespace {

using Records = std::map<std::string, store::Value, std::less<>>;

class KeyboardPlay : public KeyPlay {
protected:
    // A fresh app and records for a second run in the same test.
    void restart() {
        host::Random::shared().unseed();
        TearDown();
        SetUp();
    }
    void TearDown() override {
        host::Random::shared().unseed();
        KeyPlay::TearDown();
    }
    // From the top screen into biology's chapter menu, its advice window closed.
    void openBiologyMenu(bool keys) {
        startToTop();
        host::Random::shared().seed(11);
        press(keys, "生物");
        run("wait 1");
        if (button("アドバイスをとじる") != nullptr) {
            press(keys, "アドバイスをとじる");
            run("wait 0.5");
        }
    }
    static int effectsNamed(const std::vector<host::Event>& all, const std::string& file) {
        int n = 0;
        for (const auto& e : all)
            n += e.kind == "effect" && text(e, "file") == file ? 1 : 0;
        return n;
    }

    // Presses the answer in display slot `slot` by its key or by a tap.
    void answer(bool keys, int slot) {
        if (keys)
            run("key " + std::to_string(slot));
        else
            tapNode(slotButton(slot));
    }

    // Section 1-1 of biology in check mode: every third card forgotten (then next), the others remembered,
    // the result closed. Returns the records.
    Records playCheck(bool keys) {
        openBiologyMenu(keys);
        press(keys, "生物の1-1をチェック");
        run("wait 1");
        EXPECT_NE(screen<DetailScene>(), nullptr);
        for (int card = 0; card < 100 && button("もう一度チャレンジ") == nullptr; ++card) {
            run("wait 1.2");
            if (button("覚えた") == nullptr)
                continue;
            if (card % 3 == 1) {
                press(keys, "わからない", "F");
                run("wait 1");
                press(keys, "つぎへ", "Enter");
            } else {
                press(keys, "覚えた", "Space");
            }
        }
        run("wait 2");
        EXPECT_NE(button("もう一度チャレンジ"), nullptr) << "the run reached its result";
        press(keys, "とじる", "Escape");
        run("wait 1");
        return records();
    }

    // Section 1-1 of biology in test mode: a press during the count, then each question answered in slot
    // 1, 2, 3, 4 in turn with one more press during the judged pause, the result closed. Returns the
    // records; `judgements` counts the correct and wrong sounds.
    Records playTest(bool keys, int& judgements, int& questions) {
        openBiologyMenu(keys);
        press(keys, "生物の1-1をテスト");
        run("wait 1.5");
        EXPECT_NE(screen<TestScene>(), nullptr);
        events();
        answer(keys, 1);
        run("wait 3");
        judgements = questions = 0;
        for (int q = 0; q < 100 && button("もう一度チャレンジ") == nullptr; ++q) {
            if (slotButton(1) == nullptr || button("もう一度チャレンジ") != nullptr)
                break;
            const int slot = q % 4 + 1;
            answer(keys, slot);
            run("wait 0.3");
            answer(keys, 5 - slot);
            run("wait 1.5");
            ++questions;
        }
        run("wait 1");
        const auto all = events();
        judgements = effectsNamed(all, "correct.mp3") + effectsNamed(all, "fail.mp3");
        EXPECT_NE(button("もう一度チャレンジ"), nullptr) << "the run reached its result";
        press(keys, "とじる", "Escape");
        run("wait 1");
        return records();
    }
};

TEST_F(KeyboardPlay, ACheckRunStoresWhatTheSameRunByTapsStores) {
    const Records byKeys = playCheck(true);
    restart();
    const Records byTaps = playCheck(false);
    EXPECT_EQ(byKeys, byTaps);
    EXPECT_GT(store::Store::shared().getInt(keys::checkSection(1, 1, 1), -1), 0) << "cards were remembered";
    EXPECT_FALSE(SaveData::loadBool(keys::check(1, 2))) << "the second card was forgotten";
}

TEST_F(KeyboardPlay, ATestRunStoresWhatTheSameRunByTapsStores) {
    int keyJudgements = 0, keyQuestions = 0, tapJudgements = 0, tapQuestions = 0;
    const Records byKeys = playTest(true, keyJudgements, keyQuestions);
    restart();
    const Records byTaps = playTest(false, tapJudgements, tapQuestions);
    EXPECT_EQ(byKeys, byTaps);
    EXPECT_GT(keyQuestions, 1);
    // One judgement a question: the press during the count and the ones in the judged pause did nothing.
    EXPECT_EQ(keyJudgements, keyQuestions);
    EXPECT_EQ(tapJudgements, tapQuestions);
}

TEST_F(KeyboardPlay, KeysDoNothingUnderTheCountsGuard) {
    openBiologyMenu(true);
    press(true, "生物の1-1をテスト");
    run("wait 1.5");
    events();
    run("key 1\nkey 2\nkey Escape\nkey Tab");
    EXPECT_NE(screen<TestScene>(), nullptr) << "Escape did not leave";
    const auto all = events();
    EXPECT_EQ(effectsNamed(all, "correct.mp3") + effectsNamed(all, "fail.mp3"), 0);
    EXPECT_TRUE(focusNames().empty()) << "nothing can be reached under the guard";
    EXPECT_EQ(focused(), "");
}

TEST_F(KeyboardPlay, TheDialogTakesTheKeysOfTheButtonsBehindIt) {
    startToTop();
    press(true, "設定");
    run("wait 1");
    press(true, "生物の記録の削除");
    run("step 2");
    store::Store::shared().setInt(keys::checkSection(1, 1, 1), 4);
    // Escape is both the screen's back button and the dialog's no: only the dialog's is reachable.
    run("key Escape\nwait 1");
    ASSERT_NE(screen<Setting>(), nullptr);
    EXPECT_EQ(button("はい"), nullptr) << "the dialog closed";
    EXPECT_EQ(store::Store::shared().getInt(keys::checkSection(1, 1, 1), -1), 4) << "nothing was cleared";
    press(true, "生物の記録の削除");
    run("key Y\nstep 2");
    EXPECT_EQ(store::Store::shared().getInt(keys::checkSection(1, 1, 1), -1), 0) << "yes cleared biology";
    run("key Escape\nwait 1");
    EXPECT_NE(screen<StartScene>(), nullptr);
}

}  // namespace
