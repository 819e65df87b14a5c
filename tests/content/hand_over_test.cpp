// The hand-over keys: what each screen's choice stores under which key, and that it reads back whole; and
// a section of the curriculum by its number in the subject.
#include "content/HandOver.h"

#include <gtest/gtest.h>

#include "content/Keys.h"
#include "content/SaveData.h"

namespace {

TEST(HandOver, TestSectionIsStoredUnderItsThreeKeysAndReadsBack) {
    handover::setSubject(2);
    handover::setTestSection(Section{2, 3, 1, 9});
    EXPECT_EQ(SaveData::loadInt(keys::kSelectSection), 3);
    EXPECT_EQ(SaveData::loadInt(keys::kSelectQuestion), 1);
    EXPECT_EQ(SaveData::loadInt(keys::kSelectTitleNum), 9);
    const Section read = handover::testSection();
    EXPECT_EQ(read.subject, 2);
    EXPECT_EQ(read.chapter, 3);
    EXPECT_EQ(read.sectionInChapter, 1);
    EXPECT_EQ(read.sectionInSubject, 9);
}

TEST(HandOver, CheckSectionIsA0BasedIndexUnderTheSameKeyAsTestModesSectionInChapter) {
    handover::setCheckSectionIndex(4);
    handover::setCheckFirstQuestion(37);
    EXPECT_EQ(SaveData::loadInt(keys::kSelectQuestion), 4);
    EXPECT_EQ(SaveData::loadInt(keys::kSelectNum), 37);
    EXPECT_EQ(handover::checkSectionIndex(), 4);
    EXPECT_EQ(handover::checkFirstQuestion(), 37);
}

TEST(Section, InSubjectGivesChapterAndSectionInChapterOrZeros) {
    // Biology's chapters have 4, 8, 2 and 1 sections: its fifth section is the first of chapter 2.
    const Section fifth = Section::inSubject(1, 5);
    EXPECT_EQ(fifth.chapter, 2);
    EXPECT_EQ(fifth.sectionInChapter, 1);
    EXPECT_EQ(fifth.sectionInSubject, 5);
    EXPECT_EQ(Section::inSubject(1, 99).chapter, 0);
    EXPECT_EQ(Section::inSubject(9, 1).sectionInChapter, 0);
}

}  // namespace
