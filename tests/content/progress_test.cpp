// Key formats, the store's typed reads through SaveData, and the whole-subject operations: exactly the
// listed keys change.
#include "content/Progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/store/Store.h"

namespace {

using Records = std::map<std::string, store::Value, std::less<>>;

// Keys whose value differs between two snapshots (added, removed or changed).
std::set<std::string> changedKeys(const Records& before, const Records& after) {
    // Two passes are needed because each map can hold keys the other lacks. With before {a:1, b:2}
    // and after {a:1, c:3}, the first pass finds c and the second finds b, while a stays out.
    std::set<std::string> changed;
    for (const auto& [k, v] : after) {
        auto it = before.find(k);
        // The end check must come first: `it` may only be dereferenced when the key was found. The
        // values are variants, so a key that keeps its number but changes its type also counts as
        // changed.
        if (it == before.end() || !(it->second == v))
            changed.insert(k);
    }
    for (const auto& [k, v] : before) {
        // Presence is enough here, since keys held by both snapshots were already compared by
        // value above.
        if (!after.count(k))
            changed.insert(k);
    }
    return changed;
}

// Question keys put the subject right after the name (`check1_23`), while section keys put an
// underscore there and join their numbers with hyphens (`check_1-2-3`). That keeps the two
// families apart although they share a prefix.
TEST(Keys, Formats) {
    EXPECT_EQ(keys::check(1, 23), "check1_23");
    EXPECT_EQ(keys::checkSection(1, 2, 3), "check_1-2-3");
    EXPECT_EQ(keys::checkCount(4, 167), "checkCount4_167");
    EXPECT_EQ(keys::test(2, 1), "test2_1");
    EXPECT_EQ(keys::testCount(3, 208), "testCount3_208");
    EXPECT_EQ(keys::testSection(3, 3, 4), "test_3-3-4");
    EXPECT_EQ(keys::subjectScore(2), "subjectScore2");
    EXPECT_EQ(keys::enterDetail(1), "enterDetail_1");
    EXPECT_EQ(keys::scrollPosi(4), "scrollPosi_4");
    EXPECT_EQ(keys::hideAdvice(3), "hideAdvice_3");
    EXPECT_EQ(keys::sectionKey(2, 3), "2-3");
}

TEST(SaveData, TypedReadsAndDefaults) {
    SaveData::saveBool("pt.flag", true);
    EXPECT_EQ(SaveData::loadInt("pt.flag"), 1);  // a bool read as an int
    SaveData::saveBool("pt.flag", false);
    EXPECT_EQ(SaveData::loadInt("pt.flag"), 0);
    SaveData::saveFloat("pt.f", 37.5f);
    EXPECT_FLOAT_EQ(SaveData::loadFloat("pt.f"), 37.5f);
    SaveData::saveString("pt.s", "文字");
    EXPECT_EQ(SaveData::loadString("pt.s"), "文字");
    EXPECT_EQ(SaveData::loadInt("pt.absent"), 0);
    EXPECT_FALSE(SaveData::loadBool("pt.absent"));
    EXPECT_EQ(SaveData::loadString("pt.absent"), "");
}

// Counts as stored (any int, or another type) and as read: never below 0, one more stops at the maximum.
TEST(SaveData, CountsAreNeverNegativeAndStopAtTheirMaximum) {
    // `stored` goes in with its own type, `read` is what loadCount must give for it, and `oneMore`
    // is what addOne must return and leave behind.
    struct Case {
        store::Value stored;
        std::int32_t read, oneMore;
    };
    const Case cases[] = {{std::int32_t{5}, 5, 6},
                          {std::int32_t{-1}, 0, 1},
                          {std::int32_t{INT_MIN}, 0, 1},
                          {std::int32_t{INT_MAX - 1}, INT_MAX - 1, INT_MAX},
                          {std::int32_t{INT_MAX}, INT_MAX, INT_MAX},
                          {std::string("7"), 0, 1},
                          {true, 1, 2},
                          {std::nanf(""), 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        // Saves through the function that matches the type the variant holds, so the store really
        // contains a string, bool or float where an int is expected. The last branch takes float
        // for granted: std::get would throw for another type.
        if (const auto* i = std::get_if<std::int32_t>(&c.stored))
            SaveData::saveInt("pt.count", *i);
        else if (const auto* t = std::get_if<std::string>(&c.stored))
            SaveData::saveString("pt.count", *t);
        else if (const auto* b = std::get_if<bool>(&c.stored))
            SaveData::saveBool("pt.count", *b);
        else
            SaveData::saveFloat("pt.count", std::get<float>(c.stored));
        // The plain read has to come before addOne, which overwrites the stored value. For -1 the
        // read gives 0 and addOne gives 1, so counting goes on from the value as read and not from
        // the stored one. The loadInt afterwards shows that the result was saved too.
        EXPECT_EQ(SaveData::loadCount("pt.count"), c.read);
        EXPECT_EQ(SaveData::addOne("pt.count"), c.oneMore);
        EXPECT_EQ(SaveData::loadInt("pt.count"), c.oneMore);
    }
    // The second argument is an upper limit on the read: 40 stored with a limit of 12 reads as 12.
    SaveData::saveInt("pt.count", 40);
    EXPECT_EQ(SaveData::loadCount("pt.count", 12), 12);
}

TEST(SaveData, FloatsThatAreNoNumberGiveTheFallback) {
    // Pairs of stored value and expected read for the range 0 to 100. The fallback -1 lies outside
    // that range, so a fallback can't be mistaken for a clamped value: infinity gives -1, but the
    // finite 1e30 gives 100 and -3 gives 0.
    const float cases[][2] = {{37.5f, 37.5f},     {std::nanf(""), -1.0f}, {INFINITY, -1.0f},
                              {-INFINITY, -1.0f}, {1e30f, 100.0f},        {-3.0f, 0.0f}};
    for (const auto& [stored, read] : cases) {
        SaveData::saveFloat("pt.f", stored);
        EXPECT_EQ(SaveData::loadFinite("pt.f", 0.0f, 100.0f, -1.0f), read) << stored;
    }
}

// Hand-over numbers out of range give the study modes the first valid choice; those in range are read as
// they are.
TEST(HandOver, OutOfRangeNumbersGiveTheFirstValidChoice) {
    // `read` is a plain function pointer, so the lambdas in the table must capture nothing.
    struct Case {
        const char* key;
        std::int32_t stored;
        int (*read)();
        int expected;
    };
    // Static, so that the captureless lambdas below can use them. Section 2-2 is the sixth of the
    // subject because chapter 1 has four sections.
    static const Section kBiology11{1, 1, 1, 1}, kBiology22{1, 2, 2, 6};  // 1-1 holds questions 1 to 16
    const Case cases[] = {
        {keys::kSelectSubject, 4, handover::validSubject, 4},
        {keys::kSelectSubject, 99, handover::validSubject, 1},
        {keys::kSelectSubject, 0, handover::validSubject, 1},
        {keys::kSelectQuestion, 14, [] { return handover::validCheckSectionIndex(1); }, 14},  // the 15th
        {keys::kSelectQuestion, 15, [] { return handover::validCheckSectionIndex(1); }, 0},
        {keys::kSelectQuestion, INT_MAX, [] { return handover::validCheckSectionIndex(2); }, 0},
        {keys::kSelectQuestion, -1, [] { return handover::validCheckSectionIndex(1); }, 0},
        {keys::kSelectNum, 16, [] { return handover::validCheckFirstQuestion(kBiology11); }, 16},
        {keys::kSelectNum, 17, [] { return handover::validCheckFirstQuestion(kBiology11); }, 0},
        {keys::kSelectNum, -5, [] { return handover::validCheckFirstQuestion(kBiology11); }, 0},
        {keys::kSelectNum, 1, [] { return handover::validCheckFirstQuestion(kBiology22); }, 0},
        {keys::kSelectSection, 4, [] { return handover::validTestSection().chapter; }, 4},
        {keys::kSelectSection, INT_MIN, [] { return handover::validTestSection().chapter; }, 1},
        {keys::kSelectQuestion, INT_MAX, [] { return handover::validTestSection().sectionInChapter; }, 1},
        {keys::kSelectQuestion, 0, [] { return handover::validTestSection().sectionInChapter; }, 1},
        {keys::kSelectTitleNum, 15, [] { return handover::validTestSection().sectionInSubject; }, 15},
        {keys::kSelectTitleNum, 16, [] { return handover::validTestSection().sectionInSubject; }, 1},
    };
    for (const Case& c : cases) {
        // Every case starts from four valid choices and then spoils or changes one, so the result
        // depends on that key alone. The case's own save must come last, or these defaults would
        // overwrite it.
        SaveData::saveInt(keys::kSelectSubject, 1);
        SaveData::saveInt(keys::kSelectSection, 1);
        SaveData::saveInt(keys::kSelectQuestion, 1);
        SaveData::saveInt(keys::kSelectTitleNum, 1);
        SaveData::saveInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
    }
    // Chemistry has three chapters: a fourth falls back to the first, and so does a ninth section of it.
    SaveData::saveInt(keys::kSelectSubject, 3);
    SaveData::saveInt(keys::kSelectSection, 4);
    SaveData::saveInt(keys::kSelectQuestion, 9);
    // The fallbacks work field by field: subject 3 is valid and stays, while the chapter and the
    // section each return to 1.
    const Section chosen = handover::validTestSection();
    EXPECT_EQ(chosen.subject, 3);
    EXPECT_EQ(chosen.chapter, 1);
    EXPECT_EQ(chosen.sectionInChapter, 1);
}

TEST(Progress, SubjectScore) {
    // 66 of 176 questions are right: 66 / 176 * 100 = 37.5.
    for (int n = 1; n <= 176; ++n)
        SaveData::saveBool(keys::test(1, n), n <= 66);
    EXPECT_FLOAT_EQ(progress::updateSubjectScore(1), 37.5f);
    for (int n = 1; n <= 176; ++n)
        SaveData::saveBool(keys::test(1, n), true);
    EXPECT_EQ(progress::updateSubjectScore(1), 100.0f);
    EXPECT_EQ(SaveData::loadFloat(keys::subjectScore(1)), 100.0f);
    // Subjects run from 1 to 4, so 7 has no questions to score and gives 0.
    EXPECT_EQ(progress::updateSubjectScore(7), 0.0f);
}

TEST(Progress, ResetSubjectTouchesExactlyItsKeys) {
    auto& s = store::Store::shared();
    // A learner who used every subject, plus interface keys that must survive.
    for (int subject = 1; subject <= 4; ++subject) {
        // Each value differs from the cleared state. A key that already held false or 0 would look
        // untouched in the comparison even if the reset wrote it.
        for (int n = 1; n <= SubjectData::questionTotal(subject); ++n) {
            SaveData::saveBool(keys::check(subject, n), true);
            SaveData::saveInt(keys::checkCount(subject, n), 3);
            SaveData::saveBool(keys::test(subject, n), true);
            SaveData::saveInt(keys::testCount(subject, n), 2);
        }
        SaveData::saveFloat(keys::subjectScore(subject), 100.0f);
        SaveData::saveBool(keys::enterDetail(subject), true);
    }
    SaveData::saveInt(keys::checkSection(3, 1, 1), 20);
    // Must be a copy and not a reference to the live map, or the reset would alter both sides of
    // the comparison.
    const Records before = s.all();
    progress::resetSubject(3);
    const std::set<std::string> changed = changedKeys(before, s.all());

    std::set<std::string> expected;
    // Four keys for each of the subject's 208 questions, 832 in all.
    for (int n = 1; n <= 208; ++n) {
        expected.insert({keys::check(3, n), keys::checkCount(3, n), keys::test(3, n), keys::testCount(3, n)});
    }
    const SubjectData d;
    int sections = 0;
    for (int c = 1; c <= d.getTitleCount(3); ++c) {
        for (int k = 1; k <= d.getSubtitleCount(3, c); ++k, ++sections) {
            // Absent section keys are written as 0 too: they change from absent to present.
            expected.insert({keys::checkSection(3, c, k), keys::testSection(3, c, k)});
        }
    }
    EXPECT_EQ(sections, 15);
    // 832 question keys plus two for each of the 15 sections make 862. A set drops duplicates, so
    // this also shows that no two of the keys coincide.
    EXPECT_EQ(expected.size(), 862u);
    // Equality works in both directions: a key the reset missed and a key of another subject it
    // touched would each fail here.
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(SaveData::loadFloat(keys::subjectScore(3)), 100.0f);  // until the start screen recomputes it
    EXPECT_TRUE(SaveData::loadBool(keys::enterDetail(3)));
}

}  // namespace
