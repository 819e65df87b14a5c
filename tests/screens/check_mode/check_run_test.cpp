// A check run card by card through the whole app: the records it writes, its sounds and positions,
// passed-over cards, runs from one question, retries, the input lock and the answer order.
#include <set>

#include "content/QuestionRun.h"
#include "content/SubjectData.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "tests/screens/check_mode/CheckHarness.h"

namespace {

// Physics, chapter 3 section 1: the 10th section of the subject, four questions.
constexpr int kSubject = 2;
// Counted from 0 across the whole subject, whereas keys::checkSection() takes the chapter and the
// section inside it, so the same section appears there as 3, 1.
constexpr int kSection = 9;
constexpr int kCount = 4;

// Marks and counts are stored by question number within the subject, so the record of the card at
// position k + 1 is found under firstQuestion() + k.
int firstQuestion() {
    return SubjectData::create()->getQuestionStartNum(kSubject, 3, 1);
}

struct RunCase {
    const char* plan;  // per card: R remember, F forget then next
    int remembered;
    int grade;
};

class WholeRun : public CheckHarness, public testing::WithParamInterface<RunCase> {};

// Builds the expected sound list while it plays the plan. RFRF gives Know, PageTurnOver, Forget,
// PageTurnOver, Know, PageTurnOver, Forget: seven sounds, followed by the score sound of the
// result screen.
TEST_P(WholeRun, WritesItsRecordsAndPlaysItsSoundsCardByCard) {
    const std::string plan = GetParam().plan;
    ASSERT_NE(open(kSubject, kSection), nullptr);
    const int first = firstQuestion();
    std::vector<std::string> expected;
    for (int k = 0; k < kCount; ++k) {
        settle();
        EXPECT_EQ(position(), std::to_string(k + 1) + "/" + std::to_string(kCount));
        EXPECT_EQ(header(DetailScene::kShownCountTag), "1");
        if (plan[k] == 'R') {
            remember();
            expected.push_back("Know.mp3");
        } else {
            forget();
            expected.push_back("Forget.mp3");
            run("wait 1");
            next();
        }
        // The last card leads to the result screen instead of another card, so no page turn
        // follows it.
        if (k + 1 < kCount)
            expected.push_back("PageTurnOver.mp3");
    }
    run("wait 0.5");
    // Reading the effects empties the log, so it is done once, after the wait that brings in the
    // score sound.
    auto played = effects();
    // Guards the iterator range and back() below, which need at least one sound.
    ASSERT_EQ(played.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.end() - 1), expected);
    // Compares only the seven characters up to the dash, such as "score3-", leaving the rest of
    // the file name open.
    EXPECT_EQ(played.back().substr(0, 7), "score" + std::to_string(GetParam().grade) + "-");
    for (int k = 0; k < kCount; ++k) {
        EXPECT_EQ(storedInt(keys::checkCount(kSubject, first + k)), 1) << k;
        EXPECT_EQ(SaveData::loadBool(keys::check(kSubject, first + k)), plan[k] == 'R') << k;
    }
    EXPECT_EQ(storedInt(keys::checkSection(kSubject, 3, 1)), GetParam().remembered);
    EXPECT_EQ(check()->checkScore(), GetParam().remembered);
}

// Out of four cards, 4 remembered give grade 1, 3 give grade 2, and 2 or 0 give grade 3.
INSTANTIATE_TEST_SUITE_P(Plans, WholeRun,
                         testing::Values(RunCase{"RFRF", 2, 3}, RunCase{"RRRR", 4, 1}, RunCase{"FFFF", 0, 3},
                                         RunCase{"RRRF", 3, 2}));

class CheckRunTest : public CheckHarness {};

TEST_F(CheckRunTest, RememberedCardsArePassedOverAndCountedInARunFromTheList) {
    const int first = firstQuestion();
    startToTop();
    // The second and third cards are marked before the scene is made, so the run meets them as
    // already remembered.
    SaveData::saveBool(keys::check(kSubject, first + 1), true);
    SaveData::saveBool(keys::check(kSubject, first + 2), true);
    open(kSubject, kSection);
    settle();
    remember();
    EXPECT_EQ(position(), "2/4");
    // A marked card is laid out first and passed over about 0.6 seconds later. The short waits
    // check both sides of that moment, and the next one covers the third card.
    run("wait 0.55");
    EXPECT_EQ(position(), "2/4");  // laid out, not yet passed over
    run("wait 0.1");
    EXPECT_EQ(position(), "3/4");
    run("wait 0.6");
    EXPECT_EQ(position(), "4/4");
    settle();
    forget();
    run("wait 1");
    next();
    run("wait 0.5");
    EXPECT_EQ(check()->checkScore(), 3);  // one remembered now, two passed over
    EXPECT_EQ(storedInt(keys::checkSection(kSubject, 3, 1)), 3);
    // Passed-over cards count as shown too, so all four counts are 1 although only two cards were
    // answered.
    for (int k = 0; k < kCount; ++k)
        EXPECT_EQ(storedInt(keys::checkCount(kSubject, first + k)), 1) << k;
}

TEST_F(CheckRunTest, ARunFromOneQuestionStartsThereWithTheStoredCountAndAddsNothingForPassedCards) {
    const int first = firstQuestion();
    startToTop();
    SaveData::saveInt(keys::checkSection(kSubject, 3, 1), 1);
    SaveData::saveBool(keys::check(kSubject, first + 2), true);
    open(kSubject, kSection, first + 1);
    // This flag separates the two kinds of run: here a passed-over card adds nothing, because the
    // stored count the run starts from is kept instead.
    EXPECT_FALSE(check()->countRemembered());
    EXPECT_EQ(check()->checkScore(), 1);
    settle();
    EXPECT_EQ(position(), "2/4");
    // The run starts at the second question, so the first is never laid out and its count stays 0.
    EXPECT_EQ(storedInt(keys::checkCount(kSubject, first)), 0);
    remember();
    run("wait 0.7");
    EXPECT_EQ(position(), "4/4");  // the marked third card went by
    settle();
    forget();
    run("wait 1");
    next();
    run("wait 0.5");
    // The stored 1 plus the card remembered now. The marked third card adds nothing and the fourth
    // is forgotten.
    EXPECT_EQ(storedInt(keys::checkSection(kSubject, 3, 1)), 2);
}

TEST_F(CheckRunTest, RetryAfterAnIncompleteRunAsksOnlyTheUnmarkedAndEndsAtTheMarkedCount) {
    const int first = firstQuestion();
    open(kSubject, kSection);
    // Leaves the first and third cards marked, the score at 2 and the run incomplete, which is
    // what makes the retry keep its marks.
    for (char c : std::string("RFRF")) {
        settle();
        if (c == 'R') {
            remember();
        } else {
            forget();
            run("wait 1");
            next();
        }
    }
    run("wait 1");
    run("tap image=challenge_again.png");
    EXPECT_EQ(check()->checkScore(), 2);  // kept
    EXPECT_EQ(check()->getChildByTag(DetailScene::kPanelTag), nullptr);
    EXPECT_EQ(position(), "2/4");  // the first is marked, so the run goes on to the second
    settle();
    remember();
    // Long enough for the third card, still marked from the first run, to be laid out and passed
    // over.
    run("wait 0.7");
    EXPECT_EQ(position(), "4/4");
    settle();
    remember();
    run("wait 1");
    // The kept 2 plus the two cards remembered in the retry. Had the passed-over cards been
    // counted again, the score would exceed the four questions.
    EXPECT_EQ(check()->checkScore(), 4);
    EXPECT_EQ(storedInt(keys::checkSection(kSubject, 3, 1)), 4);
    for (int k = 0; k < kCount; ++k)
        EXPECT_TRUE(SaveData::loadBool(keys::check(kSubject, first + k))) << k;
}

TEST_F(CheckRunTest, RetryAfterACompleteRunClearsTheSectionAndStartsAgainAtZero) {
    const int first = firstQuestion();
    open(kSubject, kSection);
    for (int k = 0; k < kCount; ++k) {
        settle();
        remember();
    }
    run("wait 1");
    run("tap image=challenge_again.png");
    EXPECT_EQ(check()->checkScore(), 0);
    EXPECT_EQ(position(), "1/4");
    // The marks must go together with the score: if they stayed, the new run would pass over every
    // card and ask nothing.
    for (int k = 0; k < kCount; ++k)
        EXPECT_FALSE(SaveData::loadBool(keys::check(kSubject, first + k))) << k;
    settle();
    remember();
    EXPECT_EQ(check()->checkScore(), 1);
    EXPECT_EQ(position(), "2/4");
}

TEST_F(CheckRunTest, InputIsLockedDuringEntryAndForgetLeavesOnlyNext) {
    const int first = firstQuestion();
    open(kSubject, kSection);
    remember();  // the first card's entry is still running
    EXPECT_EQ(position(), "1/4");
    settle();
    remember();
    // The first tap moved on to the second card and started its entry, so this one has to be
    // dropped. Otherwise the score would be 2 and the second card marked.
    remember();  // within the second card's entry: ignored
    EXPECT_EQ(position(), "2/4");
    EXPECT_EQ(check()->checkScore(), 1);
    EXPECT_FALSE(SaveData::loadBool(keys::check(kSubject, first + 1)));

    settle();
    auto rememberItem = findAll([](engine::Node& n) { return n.tag() == DetailScene::kRememberTag; });
    ASSERT_EQ(rememberItem.size(), 1u);
    // Taken before forgetting, since the button is then removed and can no longer be asked for its
    // place.
    const engine::Vec2 at = rememberItem[0]->worldBoundingBox().center();
    forget();
    EXPECT_TRUE(findAll([](engine::Node& n) {
                    return n.tag() == DetailScene::kRememberTag || n.tag() == DetailScene::kForgetTag;
                }).empty());
    // Taps the bare spot where the button was. Tapping by image could not show that nothing there
    // still reacts.
    run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    EXPECT_EQ(position(), "2/4");
    EXPECT_FALSE(SaveData::loadBool(keys::check(kSubject, first + 1)));
    next();
    EXPECT_EQ(position(), "3/4");
    EXPECT_EQ(check()->checkScore(), 1);
}

TEST_F(CheckRunTest, EveryAnswerOrderOccursAndTheCorrectAnswerIsInItsSlot) {
    // Chemistry's first section: 20 questions, run again and again (a complete run clears its marks).
    ASSERT_NE(open(3, 0), nullptr);
    // Collects the rows of the shuffle table seen so far; four answers have 4! = 24 orders.
    std::set<int> patterns;
    bool revealedOnce = false;
    // The limit keeps a shuffle that never yields some order from looping forever. With equal
    // chances all 24 take about 91 cards on average, and the seed set by open() makes the outcome
    // repeatable.
    for (int card = 0; card < 160 && patterns.size() < 24; ++card) {
        settle();
        const QuestionRun& questions = check()->run();
        const auto fields = questions.fields(questions.currentNum());
        // The four answers are the fifth to eighth fields of a record, so fewer than eight would
        // put the comparison below out of range.
        ASSERT_GE(fields.size(), 8u);
        int row = -1;
        // Finds the order from the screen alone: ansShuffle(p, k) is the slot of the record's k-th
        // answer under pattern p, and the first pattern that agrees in all four slots is taken.
        for (int p = 0; p < QuestionRun::kPatternCount && row < 0; ++p) {
            bool same = true;
            for (int k = 0; k < 4; ++k)
                same = same && answer(QuestionRun::ansShuffle(p, k))->text() ==
                                   fields[QuestionRun::kCorrectAnswer + k];
            if (same)
                row = p;
        }
        ASSERT_GE(row, 0) << "card " << card;
        patterns.insert(row);
        // Entry 0 of a row belongs to the correct answer, so this ties the slot the screen marks
        // as correct to the text actually shown there.
        EXPECT_EQ(check()->answerSlot(), QuestionRun::ansShuffle(row, 0));
        // Only the first card is forgotten, to see the correct answer coloured. It stays unmarked,
        // so the first run ends incomplete and its retry keeps the other marks; later complete
        // runs clear them.
        if (!revealedOnce) {
            forget();
            EXPECT_EQ(answer(check()->answerSlot())->textColor(), DetailScrollLayer::kCorrectColor);
            revealedOnce = true;
            run("wait 1");
            next();
            continue;
        }
        remember();
        // After the last card of a run the result screen has to be left by its retry button, or no
        // further cards would come.
        if (check()->getChildByTag(DetailScene::kDarkTag) != nullptr) {
            run("wait 1");
            if (check()->getChildByTag(DetailScene::kChallengeTag) != nullptr)
                run("tap image=challenge_again.png");
        }
    }
    EXPECT_EQ(patterns.size(), 24u);
}

}  // namespace
