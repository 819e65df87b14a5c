// The question run helpers on small fixture files (tests/content/fixtures/run/data): subject 1 has ten
// records with "q5" missing and one record of 11 fields, subject 2 chapters of 3 and 4 sections, subject 3
// three chapters, subject 4 no file at all.
#include "content/QuestionRun.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"

namespace {

// Prepares a run for the tests below. The asset root must point to the fixtures before dataSetUp
// loads the subject's file, and questionCountSet follows the load to build the counts and start
// numbers that the tests query.
QuestionRun indexed(int subject) {
    host::setLogToStderr(false);
    files::FileUtils::shared().setAssetRoot(LUMORA_SOURCE_DIR "/tests/content/fixtures/run");
    QuestionRun run(subject);
    run.dataSetUp();
    run.questionCountSet();
    return run;
}

// The lookup by question number still uses the key, so q5 gives an empty text and q7 its own
// record. The start numbers use the position among the records that exist.
TEST(QuestionRun, AMissingKeyShiftsTheStartsOfLaterSectionsByOne) {
    const QuestionRun run = indexed(1);
    EXPECT_EQ(run.recordCount(), 9);
    EXPECT_EQ(run.questionData(5), "");
    EXPECT_EQ(run.questionData(7), "2,1,0,七,正,誤,誤,誤,,0,10,7");
    // Records are counted, not keys: section 2-1 starts at its 6th record, question q7.
    EXPECT_EQ(run.subtitleStartNum("1-1"), 1);
    // Section 1-1 has three records and 1-2 has two, q4 and q6, because q5 is missing. Section 2-1
    // thus starts at 3 + 2 + 1 = 6, and its four records bring the total to 9.
    EXPECT_EQ(run.subtitleStartNum("1-2"), 4);
    EXPECT_EQ(run.subtitleStartNum("2-1"), 6);
    EXPECT_EQ(run.titleStartNum(2), 6);
    EXPECT_EQ(run.subtitleQuestionCount("1-2"), 2);
    EXPECT_EQ(run.subtitleQuestionCount("2-1"), 4);
    EXPECT_EQ(run.titleSubtitleCount(1), 2);
    EXPECT_EQ(run.titleSubtitleCount(2), 1);
    EXPECT_EQ(run.chapterCount(), 2);
}

TEST(QuestionRun, RecordIdsComeFromFieldTwelveOrStayTheQuestionNumber) {
    // Three outcomes are kept apart: a record with a twelfth field takes its id from there, a
    // shorter record keeps its question number, and a question without a record gives 0.
    const QuestionRun one = indexed(1);
    EXPECT_EQ(one.questionId(8), 8);  // 11 fields: the default id
    EXPECT_EQ(one.fields(8).size(), 11u);
    EXPECT_EQ(one.questionId(5), 0);  // no record
    const QuestionRun three = indexed(3);
    EXPECT_EQ(three.questionId(8), 8);
    const auto f = three.fields(8);  // fields after the twelfth are ignored
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[QuestionRun::kRecordId], "8");
    EXPECT_EQ(f[QuestionRun::kCommentary], "");
    EXPECT_TRUE(three.fields(9).empty());
}

// A zero-based section position within the subject, and the section and chapter expected for it.
struct SectionCase {
    int num;
    int section;
    int chapter;
};

class SectionOfRun : public testing::TestWithParam<SectionCase> {};

// The second argument selects the answer: 1 gives the section within its chapter, 2 gives the
// chapter.
TEST_P(SectionOfRun, OverChaptersOfThreeAndFourSections) {
    const QuestionRun run = indexed(2);
    EXPECT_EQ(run.checkQuestionSetNum(GetParam().num, 1), GetParam().section);
    EXPECT_EQ(run.checkQuestionSetNum(GetParam().num, 2), GetParam().chapter);
}

// With chapters of 3 and 4 sections, position 3 is the first one after chapter 1 and gives section
// 1 of chapter 2; position 6 is the last. Position 7 lies past the end and falls back to section 1
// of chapter 1.
INSTANTIATE_TEST_SUITE_P(Table, SectionOfRun,
                         testing::Values(SectionCase{0, 1, 1}, SectionCase{2, 3, 1}, SectionCase{3, 1, 2},
                                         SectionCase{6, 4, 2}, SectionCase{7, 1, 1}));

// The section being played, the current question and the expected successor, where 0 means that
// the run is over.
struct SuccessorCase {
    int subject;
    int chapter;
    int section;
    int current;
    int next;
};

class Successor : public testing::TestWithParam<SuccessorCase> {};

// The section and the current number both have to be set before the successor is asked for, since
// the answer depends on where that section ends. Section 1-1 of subject 3 ends at question 2, so 1
// leads to 2 and 2 leads to 0.
TEST_P(Successor, EndsTheRunAtTheEndOfItsSection) {
    QuestionRun run = indexed(GetParam().subject);
    run.setSection(GetParam().chapter, GetParam().section);
    run.setCurrentNum(GetParam().current);
    EXPECT_EQ(run.nextQuestionNum(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Successor,
    testing::Values(SuccessorCase{3, 1, 1, 1, 2},      // inside a section
                    SuccessorCase{3, 1, 1, 2, 0},      // before the next section of the chapter
                    SuccessorCase{3, 2, 2, 5, 6},      // last section of chapter 2 of 3
                    SuccessorCase{3, 2, 2, 6, 0},      // reaches section 1 of chapter 3
                    SuccessorCase{3, 3, 1, 207, 208},  // the subject's last section runs to its total
                    SuccessorCase{3, 3, 1, 208, 0}));

// A subject without a file must stay usable: the queries answer with 0, 1 or an empty list, and
// choosing a section leaves its start at 0.
TEST(QuestionRun, AMissingFileGivesEmptyTablesAndRunStartZero) {
    QuestionRun run = indexed(4);
    EXPECT_EQ(run.recordCount(), 0);
    EXPECT_EQ(run.checkQuestionSetNum(0, 1), 1);
    EXPECT_EQ(run.checkQuestionSetNum(0, 2), 1);
    run.setSection(1, 1);
    EXPECT_EQ(run.sectionStartNum(), 0);
    EXPECT_TRUE(run.fields(0).empty());
}

TEST(QuestionRun, PatternsAreTheTwentyFourOrderingsAndOutsideOnesGiveZero) {
    std::set<std::vector<int>> rows;
    for (int p = 0; p < QuestionRun::kPatternCount; ++p) {
        std::vector<int> row;
        for (int i = 0; i < 4; ++i)
            row.push_back(QuestionRun::ansShuffle(p, i));
        // Four values that form the set 0 to 3 contain no repeat, so each row is a true ordering
        // of the answers.
        EXPECT_EQ(std::set<int>(row.begin(), row.end()), (std::set<int>{0, 1, 2, 3})) << p;
        rows.insert(row);
    }
    // Four items have 4 x 3 x 2 x 1 = 24 orderings, so 24 distinct rows mean that none is missing
    // or doubled.
    EXPECT_EQ(rows.size(), 24u);
    // These two entries pin the order of the rows, which the set comparison above cannot see.
    EXPECT_EQ(QuestionRun::ansShuffle(2, 0), 3);
    EXPECT_EQ(QuestionRun::ansShuffle(13, 3), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(QuestionRun::ansShuffle(24, i), 0);
        EXPECT_EQ(QuestionRun::ansShuffle(-1, i), 0);
    }
}

TEST(QuestionRun, DrawnPatternsCoverAllTwentyFour) {
    // The fixed seed makes the draws repeatable. The generator is shared, so it is unseeded
    // afterwards to keep this sequence out of later tests.
    host::Random::shared().seed(16);
    std::set<int> seen;
    // With even draws, 2000 tries leave practically no chance of missing one of the 24 patterns.
    for (int k = 0; k < 2000; ++k) {
        const int p = QuestionRun::drawPattern();
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 24);
        seen.insert(p);
    }
    host::Random::shared().unseed();
    EXPECT_EQ(seen.size(), 24u);
}

}  // namespace
