// Reading a question record by field name: absent fields read empty and 0, fields past the twelfth are
// dropped, numbers read as the app reads them.
#include "content/QuestionRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(QuestionRecord, ReadsFieldsByNameAndAbsentOnesAsEmpty) {
    const QuestionRecord full("2,3,0,Q,A,B,C,D,note,7,15,42,extra");
    EXPECT_EQ(full.fields().size(), 12u);
    EXPECT_EQ(full.number(QuestionRecord::kChapter), 2);
    EXPECT_EQ(full.number(QuestionRecord::kSection), 3);
    EXPECT_EQ(full.text(QuestionRecord::kQuestion), "Q");
    EXPECT_EQ(full.text(QuestionRecord::kCorrectAnswer + 3), "D");
    EXPECT_EQ(full.number(QuestionRecord::kRecordId), 42);

    const QuestionRecord shortRecord("1, 4x,pic");
    EXPECT_TRUE(shortRecord.has(QuestionRecord::kQuestionPicture));
    EXPECT_FALSE(shortRecord.has(QuestionRecord::kQuestion));
    EXPECT_EQ(shortRecord.number(QuestionRecord::kSection), 4);
    EXPECT_EQ(shortRecord.text(QuestionRecord::kRecordId), "");
    EXPECT_EQ(shortRecord.number(QuestionRecord::kRecordId), 0);

    const QuestionRecord none;
    EXPECT_FALSE(none.has(QuestionRecord::kChapter));
    EXPECT_EQ(none.number(QuestionRecord::kChapter), 0);
}

}  // namespace
