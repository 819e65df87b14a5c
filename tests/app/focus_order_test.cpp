// The order Tab walks every screen's buttons in, by accessible name: reading order over what a touch can
// reach at that moment (a guard, a window or a dialog in front leaves out what is behind it).
#include <functional>
#include <string>
#include <vector>

#include "platform/host/Random.h"
#include "tests/app/KeyPlay.h"

namespace {

// Replays a list of steps from the top screen for each case and compares the names of the buttons
// Tab can then reach with the expected ones, in order. A step is either a press by name, which
// itself goes through Tab and Enter, or a plain driver command. The case name becomes the end of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct OrderCase {
    const char* name;
    // Driver commands from the top screen (after the launch screen); presses by name are "press NAME".
    std::vector<std::string> steps;
    // Empty means that nothing may be reachable, as while the testCount case waits for its first
    // question.
    std::vector<std::string> order;
};

class FocusOrder : public KeyPlay, public ::testing::WithParamInterface<OrderCase> {
protected:
    void TearDown() override {
        host::Random::shared().unseed();
        KeyPlay::TearDown();
    }
};

TEST_P(FocusOrder, FollowsReadingOrderOverWhatCanBeReached) {
    startToTop();
    // Keeps the draws the same from run to run; testQuestion expects one particular question with
    // its answers in a fixed order.
    host::Random::shared().seed(5);
    for (const std::string& step : GetParam().steps) {
        // Matches only at the start of the step; "press 生物" leaves 生物 after the six characters are
        // dropped.
        if (step.rfind("press ", 0) == 0)
            press(true, step.substr(6));
        else
            run(step);
    }
    // Long lists are compared by their head.
    std::vector<std::string> shown = focusNames();
    // With six or more expected names, extra buttons after them are ignored: menu compares the
    // first eight. Shorter lists must match exactly, so a fourth button in dialog fails, and a
    // screen showing too few names fails in either case.
    if (GetParam().order.size() >= 6 && shown.size() > GetParam().order.size())
        shown.resize(GetParam().order.size());
    EXPECT_EQ(shown, GetParam().order);
}

const std::string kMenu = "press 生物";
// Works only while the advice is open, which is why the cases wait a second after kMenu first.
const std::string kAdviceClosed = "press アドバイスをとじる";

// Order follows position on the screen, not kind: scrolled to its end, the menu has a row's check
// button ahead of にがてリスト. In weakList the two stored counts make question 1 of subject 1 and
// question 3 of subject 2 weak, giving one row each.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusOrder,
    ::testing::Values(
        OrderCase{"top",
                  {},
                  {"生物", "物理", "化学", "地学", "設定", "にがてリスト", "このアプリのストアページ",
                   "Tessaly のストアページ", "Orvine のストアページ", "アプリの情報"}},
        OrderCase{"settings",
                  {"press 設定", "wait 1"},
                  {"もどる", "生物の記録の削除", "物理の記録の削除", "化学の記録の削除", "地学の記録の削除",
                   "BGMのオン・オフ", "カリオナ公式サイト", "エラーの報告", "カリオナFacebook ページ"}},
        OrderCase{"dialog",
                  {"press 設定", "wait 1", "press 物理の記録の削除", "step 2"},
                  {"とじる", "はい", "いいえ"}},
        OrderCase{"information", {"press アプリの情報", "wait 1"}, {"とじる", "エラーを報告する"}},
        OrderCase{"menuWithAdvice", {kMenu, "wait 1"}, {"にがてリスト", "もどる", "アドバイスをとじる"}},
        OrderCase{"menu",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5"},
                  {"にがてリスト", "もどる", "生物の1-1の記録を消す", "生物の1-1をチェック",
                   "生物の1-1をテスト", "生物の1-2の記録を消す", "生物の1-2をチェック", "生物の1-2をテスト"}},
        OrderCase{"menuAtItsEnd",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5", "key End", "step 2"},
                  {"生物の2-8をチェック", "にがてリスト", "もどる", "生物の3-1の記録を消す",
                   "生物の3-1をチェック", "生物の3-1をテスト"}},
        OrderCase{"checkCard",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5", "press 生物の1-1をチェック", "wait 2"},
                  {"にがてリスト", "もどる", "覚えた", "わからない"}},
        OrderCase{"checkRevealed",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5", "press 生物の1-1をチェック", "wait 2", "key F",
                   "wait 1"},
                  {"にがてリスト", "もどる", "つぎへ"}},
        OrderCase{"testCount",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5", "press 生物の1-1をテスト", "wait 1.5"},
                  {}},
        OrderCase{"testQuestion",
                  {kMenu, "wait 1", kAdviceClosed, "wait 0.5", "press 生物の1-1をテスト", "wait 5"},
                  {"にがてリスト", "もどる", "ルーペを目から離し、ルーペを動かす",
                   "ルーペを花に近づけ、顔を前後に動かす", "花を固定し、ルーペだけを前後に動かす",
                   "ルーペを目に近づけ、花を前後に動かす"}},
        OrderCase{"weakList",
                  {"set checkCount1_1 int 1", "set checkCount2_3 int 1", "press にがてリスト", "wait 1"},
                  {"もどる", "チェック：ルーペで手に持った花を観察するときの正しい方法はどれか。",
                   "チェック：電流の流れる道すじが途中で枝分かれしている回路を何というか。"}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

}  // namespace
