// Records no run of the app writes (a tampered or restored folder, an import): floats that are not numbers
// or infinite, counts at the int's limits, negative section scores, hand-over numbers out of range, a bool
// key holding text. A study path through every screen over each of them: nothing crashes or overflows (the
// sanitizer build stops on that), no screen shows a negative number, "nan" or "inf", no meter is below 0 or
// no number, counters stop at their maximum, and out-of-range hand-over numbers in the two modes open the
// first valid choice.
#include <climits>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Label.h"
#include "platform/engine/ProgressBar.h"
#include "platform/host/Random.h"
#include "screens/common/Navigation.h"
#include "tests/app/KeyPlay.h"

namespace {

// Plays the app by taps over damaged records and gathers what a screen shows wrongly, so that one
// run can report several screens. The cases are tables of typed records. For the study path they
// are written to the store before the app starts, and its steps build on each other: the check and
// test runs leave the weak questions that the list step opens. The hand-over cases are instead
// written into the running app just before the target screen is made. In both, checkScreen fills
// found_ and the test body turns each entry into a failure.
struct Stored {
    std::string key;
    // The type held decides which setter the test calls, so the tables spell it out:
    // std::string("true") stores text under a key, a bare true stores a bool.
    store::Value value;
};

struct HostileCase {
    // Also serves as the test's name in the suite, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<Stored> records;  // set before the app starts
};

// GoogleTest finds this by the argument's namespace and prints the case's name in its messages;
// otherwise it would fall back to a dump of the bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Defined above kCases because objects of one source file are initialised in the order they are
// written, and the table copies both values.
const float kNaN = std::nanf("");
const float kInf = INFINITY;

// Every subject's float keys and biology's counts of section 1-1 (questions 1 to 16) and beyond.
const HostileCase kCases[] = {
    {"notANumber",
     {{"subjectScore1", kNaN}, {"subjectScore2", kNaN}, {"scrollPosi_1", kNaN}, {"enterDetail_1", true}}},
    {"infinite",
     {{"subjectScore1", kInf},
      {"subjectScore2", -kInf},
      {"subjectScore3", 1e30f},
      {"scrollPosi_1", -kInf},
      {"enterDetail_1", true}}},
    {"countsAtTheMaximum",
     {{"checkCount1_1", std::int32_t{INT_MAX}},
      {"testCount1_1", std::int32_t{INT_MAX}},
      {"checkCount1_2", std::int32_t{INT_MAX}},
      {"testCount1_2", std::int32_t{INT_MAX}},
      {"check_1-1-1", std::int32_t{INT_MAX}},
      {"test_1-1-1", std::int32_t{INT_MAX}},
      {"interCount", std::int32_t{INT_MAX}}}},
    {"countsAtTheMinimum",
     {{"checkCount1_1", std::int32_t{INT_MIN}},
      {"testCount1_1", std::int32_t{INT_MIN}},
      {"check_1-1-1", std::int32_t{INT_MIN}},
      {"test_1-1-1", std::int32_t{INT_MIN}},
      {"interCount", std::int32_t{INT_MIN}},
      {"hideAdvice_1", std::int32_t{INT_MIN}}}},
    {"negativeSectionCounts",
     {{"check_1-1-1", std::int32_t{-3}},
      {"test_1-1-1", std::int32_t{-13}},
      {"check_1-1-2", std::int32_t{-1}},
      {"test_1-2-1", std::int32_t{-100}},
      {"checkCount1_3", std::int32_t{-1}},
      {"testCount1_3", std::int32_t{-7}}}},
    {"boolKeysHoldingText",
     {{"check1_1", std::string("true")},
      {"test1_1", std::string("yes")},
      {"bgmOff", std::string("1")},
      {"enterDetail_1", std::string("true")},
      {"appearRecomend1", std::string("x")}}},
};

class HostilePlay : public KeyPlay {
protected:
    // Runs even when a test stopped early, so the seed set by studyPath does not carry over to the
    // next test in the process. The base version must still be called: it resets the director,
    // closes the store and removes the folder.
    void TearDown() override {
        host::Random::shared().unseed();
        KeyPlay::TearDown();
    }

    // What the screen on show has that no record may lead to, as "where: what" lines.
    void checkScreen(const std::string& where) {
        // A minus counts as a sign only when no digit stands before it: "-3" and "(-3" match,
        // while a section name such as "1-1" does not.
        static const std::regex kNegative("(^|[^0-9])-[0-9]");
        // Searched anywhere in the text and in either case, so a label with the word "Info" would
        // be reported as well.
        static const std::regex kNotANumber("nan|inf", std::regex::icase);
        // Visits visible nodes only; what a screen keeps hidden is not checked.
        director().runningScene()->walkVisible([&](engine::Node& n) {
            const engine::Vec2 at = n.position();
            if (!std::isfinite(at.x) || !std::isfinite(at.y))
                found_.push_back(where + ": a node at a position that is not a number");
            if (const auto* label = dynamic_cast<engine::Label*>(&n)) {
                if (std::regex_search(label->text(), kNegative) ||
                    std::regex_search(label->text(), kNotANumber))
                    found_.push_back(where + ": shows '" + label->text() + "'");
            }
            if (const auto* bar = dynamic_cast<engine::ProgressBar*>(&n)) {
                const float p = bar->percentage();
                // Written as a negated condition because every comparison with NaN is false: NaN
                // fails p >= 0 and is reported. Infinity passes the comparison and is caught by
                // isfinite. A value above 100 is accepted.
                if (!(p >= 0.0f && std::isfinite(p)))
                    found_.push_back(where + ": a meter at " + std::to_string(p) + " %");
            }
        });
    }

    // Whether the advice is open depends on the records, and pressing a button that is not there
    // would fail the test, so it is looked for first. The wait gives it time to go before the menu
    // is checked.
    void closeAdvice() {
        if (button("アドバイスをとじる") != nullptr) {
            press(false, "アドバイスをとじる");
            run("wait 0.5");
        }
    }

    // Section 1-1 in check mode from the menu: cards remembered and forgotten in turn, to its result.
    void checkRun() {
        press(false, "生物の1-1をチェック");
        run("wait 1");
        // The retry button marks the result and ends the loop. The limit of 40 passes keeps a run
        // that never gets there from going on for ever; the expectation after the loop then
        // reports it.
        for (int card = 0; card < 40 && button("もう一度チャレンジ") == nullptr; ++card) {
            run("wait 1.2");
            checkScreen("check card " + std::to_string(card));
            // No card is waiting for an answer at this moment, so the pass is skipped; it still
            // counts towards the 40.
            if (button("覚えた") == nullptr)
                continue;
            // Passes 1, 3, 5 and so on answer that the card is not known, which takes a second
            // press to go on. These answers are what fill the weak-point list for studyPath;
            // remembering every card would leave it nothing to open.
            if (card % 2 == 1) {
                press(false, "わからない");
                run("wait 1");
                press(false, "つぎへ");
            } else {
                press(false, "覚えた");
            }
        }
        run("wait 2");
        checkScreen("check result");
        // An expectation rather than an assertion, so the path goes on and later screens are still
        // checked. The assertions inside the press helpers likewise leave only the helper, not
        // this run.
        EXPECT_NE(button("もう一度チャレンジ"), nullptr) << "the check run reached its result";
        // Closing the result leads back to the menu, where the next run presses its section
        // button.
        press(false, "とじる");
        run("wait 1");
    }

    // Section 1-1 in test mode from the menu: every question answered in slot 1, to its result.
    void testRun() {
        press(false, "生物の1-1をテスト");
        run("wait 4");
        // Ends at the result, after 40 questions, or as soon as no button answers to key 1. In the
        // last case the expectation below tells whether the result was really reached.
        for (int q = 0; q < 40 && button("もう一度チャレンジ") == nullptr && slotButton(1) != nullptr; ++q) {
            checkScreen("test question " + std::to_string(q));
            // The same slot is tapped whatever answer it holds, so right and wrong answers both
            // depend on how the choices are laid out.
            tapNode(slotButton(1));
            run("wait 1.8");
        }
        run("wait 2");
        checkScreen("test result");
        EXPECT_NE(button("もう一度チャレンジ"), nullptr) << "the test run reached its result";
        press(false, "とじる");
        run("wait 1");
    }

    // Top, menu, a check run, a test run, the weak-point list and a question from it, settings, information.
    void studyPath() {
        startToTop();
        // A fixed seed makes the draws from host::Random repeat, so that a failing path can be
        // played again in the same way.
        host::Random::shared().seed(5);
        run("wait 3");
        checkScreen("top");
        press(false, "生物");
        run("wait 1");
        closeAdvice();
        checkScreen("menu");
        checkRun();
        checkScreen("menu after check");
        testRun();
        checkScreen("menu after test");
        press(false, "もどる");
        run("wait 3");
        checkScreen("top again");
        press(false, "にがてリスト");
        run("wait 1");
        checkScreen("weak-point list");
        // The names of the list's check buttons contain the question text, so one is found by
        // leaving out the back and close buttons. The first match in drawing order is taken.
        engine::Node* question = anyButton([](engine::Node& b) {
            const std::string name = engine::AccessTree::nameOf(b);
            return name != "もどる" && name != "とじる";
        });
        // Without a question the rest of the path makes no sense, so this leaves studyPath. The
        // test body carries on and still reports what was found up to here.
        ASSERT_NE(question, nullptr) << "the runs left weak points";
        tapNode(question);
        run("wait 1.5");
        checkScreen("check from the list");
        // Goes to the top screen directly instead of playing the check run to its end; the
        // settings and information steps start from there.
        director().replaceScene(Navigation::shared().make(Destination::Top));
        run("wait 1");
        press(false, "設定");
        run("wait 1");
        checkScreen("settings");
        press(false, "もどる");
        run("wait 1");
        press(false, "アプリの情報");
        run("wait 1");
        checkScreen("information");
    }

    // Findings in the order of the path, each starting with the name of the step. Nothing fails
    // when an entry is added: a test that calls checkScreen has to report the list itself.
    std::vector<std::string> found_;
};

class HostileRecordsTest : public HostilePlay, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileRecordsTest, AStudyPathThroughEveryScreenShowsOnlyValidNumbers) {
    for (const Stored& r : GetParam().records) {
        // Writes each record with the setter of its own type, before studyPath starts the app, so
        // start-up already reads the damaged values. SetUp has opened an empty store by then.
        // Whatever is not an int, a float or a bool goes to setString.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                auto& s = store::Store::shared();
                if constexpr (std::is_same_v<T, std::int32_t>)
                    s.setInt(r.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    s.setFloat(r.key, v);
                else if constexpr (std::is_same_v<T, bool>)
                    s.setBool(r.key, v);
                else
                    s.setString(r.key, v);
            },
            r.value);
    }
    studyPath();
    for (const std::string& f : found_)
        ADD_FAILURE() << f;
    for (const auto& [key, value] : store::Store::shared().all()) {
        // Matches keys such as checkCount1_1, testCount1_1 and interCount, but not the section
        // scores like check_1-1-1. A counter that wrapped round from INT_MAX would be negative
        // here, and so would a negative start value that was never corrected.
        if (const auto* i = std::get_if<std::int32_t>(&value); i && key.find("Count") != std::string::npos) {
            EXPECT_GE(*i, 0) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HostileRecordsTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A count at the int's maximum stays there when its question is shown again, and the card shows it; a
// section score far past its questions shows 999 %, what the meter's box holds.
TEST_F(HostilePlay, ACountAtItsMaximumStaysThere) {
    // The limits are set before the app starts. The section score belongs to section 1-2, while
    // the runs below play section 1-1.
    store::Store::shared().setInt(keys::checkCount(1, 1), INT_MAX);
    store::Store::shared().setInt(keys::testCount(1, 1), INT_MAX);
    store::Store::shared().setInt(keys::testSection(1, 1, 2), INT_MAX);
    startToTop();
    press(false, "生物");
    run("wait 1");
    closeAdvice();
    // Exactly one label may show the cap: the store was empty, so only the section given INT_MAX
    // has such a score.
    EXPECT_EQ(findAll([](engine::Node& n) {
                  auto* l = dynamic_cast<engine::Label*>(&n);
                  return l != nullptr && l->text() == "999%";
              }).size(),
              1u);
    press(false, "生物の1-1をチェック");
    run("wait 2");
    // By now the first card has been shown. An unchecked increment would have left a value other
    // than INT_MAX.
    EXPECT_EQ(SaveData::loadInt(keys::checkCount(1, 1)), INT_MAX);
    // The text is INT_MAX written out, so the card must show the count whole and not shortened.
    EXPECT_FALSE(findAll([](engine::Node& n) {
                     auto* l = dynamic_cast<engine::Label*>(&n);
                     return l != nullptr && l->text() == "2147483647";
                 }).empty());
    // Leaves the check run unfinished; the test run only needs the menu.
    director().replaceScene(Navigation::shared().make(Destination::Menu));
    run("wait 1");
    press(false, "生物の1-1をテスト");
    run("wait 4");
    EXPECT_EQ(SaveData::loadInt(keys::testCount(1, 1)), INT_MAX);
}

// Hand-over numbers no screen writes: each screen opens the first valid choice instead.
struct HandOverCase {
    const char* name;
    // Values must hold std::int32_t: the test reads them with std::get, which throws for any other
    // type.
    std::vector<Stored> handOver;
    Destination to;
    const char* countKey;  // the count the first card shown increments
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class HandOverTest : public HostilePlay, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, AnOutOfRangeChoiceOpensTheFirstValidOne) {
    // The app is started first and the numbers are written afterwards, right before the screen is
    // made, so that they are what the screen finds.
    startToTop();
    for (const Stored& r : GetParam().handOver)
        SaveData::saveInt(r.key, std::get<std::int32_t>(r.value));
    // Makes the screen directly, because no button in the app leads to these choices.
    director().replaceScene(Navigation::shared().make(GetParam().to));
    run("wait 4");
    checkScreen(GetParam().name);
    for (const std::string& f : found_)
        ADD_FAILURE() << f;
    // The store starts empty, so 1 means that the first question was shown exactly once. Had
    // another question been opened, its own key would have been counted and this one left alone.
    EXPECT_EQ(SaveData::loadInt(GetParam().countKey), 1) << "the first question of the first section";
}

// The two modes count sections differently: the check cases use selectQuestion 0 for the first
// section, while the test cases use 1 and treat 0 as out of range. Each case has at least one
// number outside the valid range, and all of them must end at question 1 of subject 1.
INSTANTIATE_TEST_SUITE_P(Choices, HandOverTest,
                         ::testing::Values(HandOverCase{"checkOfSubject99",
                                                        {{"selectSubject", std::int32_t{99}},
                                                         {"selectQuestion", std::int32_t{0}},
                                                         {"selectNum", std::int32_t{0}}},
                                                        Destination::Check,
                                                        "checkCount1_1"},
                                           HandOverCase{"checkOfSectionIntMax",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{INT_MAX}},
                                                         {"selectNum", std::int32_t{0}}},
                                                        Destination::Check,
                                                        "checkCount1_1"},
                                           HandOverCase{"checkOfSectionMinus5",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{-5}},
                                                         {"selectNum", std::int32_t{0}}},
                                                        Destination::Check,
                                                        "checkCount1_1"},
                                           HandOverCase{"checkAtQuestionOutsideTheSection",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{0}},
                                                         {"selectNum", std::int32_t{INT_MAX}}},
                                                        Destination::Check,
                                                        "checkCount1_1"},
                                           HandOverCase{"checkAtQuestionMinus1",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{0}},
                                                         {"selectNum", std::int32_t{-1}}},
                                                        Destination::Check,
                                                        "checkCount1_1"},
                                           HandOverCase{"testOfSubject99",
                                                        {{"selectSubject", std::int32_t{99}},
                                                         {"selectSection", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{1}},
                                                         {"selectTitleNum", std::int32_t{1}}},
                                                        Destination::Test,
                                                        "testCount1_1"},
                                           HandOverCase{"testOfChapter99",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectSection", std::int32_t{99}},
                                                         {"selectQuestion", std::int32_t{1}},
                                                         {"selectTitleNum", std::int32_t{1}}},
                                                        Destination::Test,
                                                        "testCount1_1"},
                                           HandOverCase{"testOfSectionIntMax",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectSection", std::int32_t{1}},
                                                         {"selectQuestion", std::int32_t{INT_MAX}},
                                                         {"selectTitleNum", std::int32_t{-3}}},
                                                        Destination::Test,
                                                        "testCount1_1"},
                                           HandOverCase{"testOfSectionZero",
                                                        {{"selectSubject", std::int32_t{1}},
                                                         {"selectSection", std::int32_t{0}},
                                                         {"selectQuestion", std::int32_t{0}},
                                                         {"selectTitleNum", std::int32_t{INT_MIN}}},
                                                        Destination::Test,
                                                        "testCount1_1"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
