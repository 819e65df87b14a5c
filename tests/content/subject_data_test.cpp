// The curriculum queries against the table, including the out-of-range answers callers rely on.
#include "content/SubjectData.h"

#include <gtest/gtest.h>

namespace {

// Subject, chapter and section within the chapter, all counted from 1, with the question number at
// which that section starts.
struct StartCase {
    int subject, chapter, section, expected;
};

class QuestionStart : public testing::TestWithParam<StartCase> {};

TEST_P(QuestionStart, MatchesTheTable) {
    const auto& c = GetParam();
    EXPECT_EQ(SubjectData().getQuestionStartNum(c.subject, c.chapter, c.section), c.expected);
}

// The overrun answers follow from adding up counts: section 5 of chapter 1 gives 51, the same as
// chapter 2, and the section after the last one of subject 1 gives 177, one more than its 176
// questions. Subjects 0 and 5 give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionStart,
    testing::Values(StartCase{1, 1, 1, 1}, StartCase{1, 2, 1, 51}, StartCase{1, 4, 1, 169},
                    StartCase{2, 2, 1, 66}, StartCase{3, 3, 4, 193}, StartCase{4, 3, 3, 152},
                    // one past a chapter's last section: the next chapter's first question
                    StartCase{1, 1, 5, 51}, StartCase{1, 4, 2, 177}, StartCase{0, 1, 1, 0},
                    StartCase{5, 1, 1, 0}));

TEST(SubjectData, CountsPerSubject) {
    const SubjectData d;
    // The expected values are typed in by hand and not read from the table, so an accidental
    // change to the curriculum fails here. Subject s is at index s - 1.
    const int chapters[] = {4, 4, 3, 3}, sections[] = {15, 14, 15, 12}, questions[] = {176, 168, 208, 167};
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(d.getTitleCount(s), chapters[s - 1]);
        EXPECT_EQ(d.getTotalQuestionCount(s), sections[s - 1]);  // sections, not questions
        EXPECT_EQ(SubjectData::questionTotal(s), questions[s - 1]);
        int sectionSum = 0, questionSum = 0;
        for (int c = 1; c <= d.getTitleCount(s); ++c)
            sectionSum += d.getSubtitleCount(s, c);
        // Here k counts sections through the whole subject, as getSubTitle and getQuestionCount
        // expect. The loop above goes by chapter instead, and both ways must reach the same
        // totals.
        for (int k = 1; k <= d.getTotalQuestionCount(s); ++k) {
            EXPECT_FALSE(d.getSubTitle(s, k).empty());
            questionSum += d.getQuestionCount(s, k);
        }
        EXPECT_EQ(sectionSum, sections[s - 1]);
        EXPECT_EQ(questionSum, questions[s - 1]);
        // The last question of the subject closes the last section; one past it belongs nowhere.
        const auto last = SubjectData::positionOfQuestion(s, questions[s - 1]);
        EXPECT_EQ(last.sectionInSubject, sections[s - 1]);
        // Chapter 0 is the mark for a question that belongs to no section, which callers can test
        // for.
        EXPECT_EQ(SubjectData::positionOfQuestion(s, questions[s - 1] + 1).chapter, 0);
    }
}

TEST(SubjectData, TitlesAndOutOfRange) {
    const SubjectData d;
    EXPECT_EQ(d.getTitle(1, 4), "自然界のつり合い");
    // Section 15 of subject 1 is the single section of chapter 4 and carries the chapter's title.
    EXPECT_EQ(d.getSubTitle(1, 15), d.getTitle(1, 4));
    EXPECT_EQ(d.getSubTitle(2, 2), "電流と回路２");
    // Subjects outside 1 to 4, negative ones included, answer with an empty text or 0.
    EXPECT_EQ(d.getTitle(0, 1), "");
    EXPECT_EQ(d.getSubTitle(5, 1), "");
    EXPECT_EQ(d.getTitleCount(0), 0);
    EXPECT_EQ(d.getQuestionCount(9, 1), 0);
    EXPECT_EQ(d.getSubtitleCount(-1, 1), 0);
}

TEST(SubjectData, PositionsWalkTheSections) {
    // Every question's position agrees with the start numbers of its section.
    const SubjectData d;
    for (int s = 1; s <= 4; ++s) {
        for (int n = 1; n <= SubjectData::questionTotal(s); ++n) {
            const auto p = SubjectData::positionOfQuestion(s, n);
            const int start = d.getQuestionStartNum(s, p.chapter, p.sectionInChapter);
            // A question must lie in the half-open range from its section's start to start plus
            // count. For section 4-1 of subject 1 that is 169 up to but not including 177, so
            // question 176 is the last to fit.
            ASSERT_GE(n, start) << s << " q" << n;
            ASSERT_LT(n, start + d.getQuestionCount(s, p.sectionInSubject)) << s << " q" << n;
        }
    }
    // Section 15 is the last of subject 3, so it must map to the last section of its last chapter.
    const auto p = SubjectData::positionOfSection(3, 15);
    EXPECT_EQ(p.chapter, 3);
    EXPECT_EQ(p.sectionInChapter, 4);
}

}  // namespace
